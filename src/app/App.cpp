#include "app/App.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <memory>
#include <optional>

#include "app/AppWindow.h"
#include "app/AudioDevice.h"
#include "app/InputMapper.h"
#include "app/MainLoop.h"
#include "app/PicturePainter.h"
#include "app/PictureRegistry.h"
#include "app/Renderer.h"
#include "app/Synth.h"
#include "app/TextRenderer.h"
#include "engine/services/ContentFolder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "game/scripting/EventSystemInput.h"
#include "game/scripting/Recorder.h"
#include "game/scripting/ScriptRunner.h"
#include "game/scripting/StateDump.h"
#include "game/assembly/GameApp.h"
#include "game/map/RunStart.h"

namespace app {

namespace {

// The flags a replay needs to start the same play: the seed and what was chosen to play.
std::vector<std::string> LaunchArguments(const CommandLineOptions& options, std::uint64_t seed) {
  std::vector<std::string> args{"--seed", std::to_string(seed)};
  if (!options.battleEnemy.empty()) args.insert(args.end(), {"--battle", options.battleHero, options.battleEnemy});
  if (!options.scene.empty()) args.insert(args.end(), {"--scene", options.scene});
  if (!options.contentDir.empty()) args.insert(args.end(), {"--content", options.contentDir});
  if (!options.language.empty()) args.insert(args.end(), {"--lang", options.language});
  if (options.speed > 0.f) {
    std::ostringstream speed;
    speed << options.speed;
    args.insert(args.end(), {"--speed", speed.str()});
  }
  if (!options.runHero.empty()) {
    args.insert(args.end(), {"--run", options.runHero, std::to_string(options.runEpisode), "--level", std::to_string(options.runLevel)});
    if (options.runVariant > 0) args.insert(args.end(), {"--variant", std::to_string(options.runVariant)});
    if (options.runSeed) args.insert(args.end(), {"--run-seed", std::to_string(*options.runSeed)});
  }

  return args;
}

int RunScript(const CommandLineOptions& options, game::GameApp& game, engine::Runtime& runtime, AppWindow& window,
              MainLoop& loop) {
  const auto text = game::scripting::ReadScriptFile(options.scriptFile);
  if (!text) {
    std::fprintf(stderr, "pips: cannot read the script: %s\n", text.error().c_str());
    return kExitUsage;
  }
  game::scripting::EventSystemInput input(game.Events(), [&game](std::string_view key) { game.KeyPress(key); });
  auto screenshot = [&](const std::string& path) -> std::string {
    loop.RenderNow();
    return window.SaveScreenshot(path) ? std::string() : "cannot write " + path;
  };
  game::scripting::ScriptRunnerOptions runnerOptions;
  runnerOptions.screenSize = {static_cast<float>(window.Metrics().pixelWidth),
                              static_cast<float>(window.Metrics().pixelHeight)};
  game::scripting::ScriptRunner runner(
      runtime, input, [&] { return game::scripting::BuildStateDump(game.Context(), &game.StatePanels()); },
      screenshot, runnerOptions);
  loop.renderEveryFrame = options.show;
  // Headless frames take microseconds; downloads take real time. While one is in flight each
  // frame waits a millisecond, so a script's timeouts give the network a fair chance.
  runner.afterFrame = [&] {
    if (game.Http().ActiveCount() > 0) SDL_Delay(1);
    return true;
  };
  if (options.show)
    runner.afterFrame = [&] {
      loop.PumpOnce();
      SDL_RenderPresent(window.Renderer());
      SDL_Delay(16);
      return !loop.Quitting();
    };
  const game::scripting::ScriptOutcome outcome = runner.RunText(*text);
  game.Flush();
  if (outcome.status == game::scripting::ScriptStatus::Passed)
    std::printf("script passed (%lld frames)\n", runner.FramesStepped());
  else
    std::fprintf(stderr, "pips: %s\n", outcome.message.c_str());
  return outcome.ExitCode();
}

}  // namespace

int RunApp(const CommandLineOptions& options, const SceneRegistration& registerScenes) {
  // Screenshots and scripts run offscreen at the canvas' reference size unless --show asks for a window.
  const bool screenshot = !options.screenshotFile.empty() || !options.scriptFile.empty();
  const bool offscreen = PrepareVideoDriver(screenshot && !options.show);
  if (offscreen && !screenshot) {
    // A window nobody can see would run forever: say what to do instead.
    std::fprintf(stderr,
                 "pips: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set, or "
                 "SDL_VIDEODRIVER chooses an offscreen driver).\nWithout a display, use --screenshot FILE, "
                 "--script FILE or --autoplay-battle HERO ENEMY.\n");
    return 1;
  }

  SdlSession sdl;
  if (!sdl.Ok()) {
    std::fprintf(stderr, "Cannot start SDL: %s\n", sdl.Error().c_str());
    return 1;
  }
  WindowOptions wo;
  wo.offscreen = offscreen;
  if (options.windowWidth > 0) {
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
  } else if (screenshot) {
    wo.width = 1080;  // screenshots at the canvas' reference size
    wo.height = 1920;
  }
  AppWindow window(wo);
  if (!window.Ok()) {
    std::fprintf(stderr, "Cannot open the window: %s\n", window.Error().c_str());
    return 1;
  }

  TextRenderer text(window.Renderer());
  PictureRegistry pictures(window.Renderer(), &text);
  Renderer renderer(window.Renderer(), pictures, text);
  InputMapper input;

  // Screenshots and headless scripts are silent: no sound device is opened (nor waited for when it
  // closes), and the game plays into its own silent backend.
  std::optional<AudioDevice> device;
  if (!(offscreen && screenshot)) device.emplace();
  engine::Runtime runtime;
  const std::uint64_t seed = options.seed ? *options.seed : SDL_GetPerformanceCounter();

  game::AppConfig config;
  config.contentDir = options.contentDir.empty() ? engine::DefaultContentFolder() : options.contentDir;
  config.dataDir = options.dataDir.empty() ? engine::DefaultDataFolderRoot() : std::filesystem::path(options.dataDir);
  config.launch.seed = seed;
  config.launch.battleHero = options.battleHero.empty() ? "Knight" : options.battleHero;
  config.launch.battleEnemy = options.battleEnemy;
  config.launch.analyticsLog = options.analyticsLog;
  config.launch.speed = options.speed;
  config.openUrls = !offscreen;
  config.catalogUrl = options.catalogUrl;
  config.language = options.language;
  std::unique_ptr<game::GameApp> game;
  try {
    game = std::make_unique<game::GameApp>(runtime, config, device ? &*device : nullptr);
  } catch (const game::ContentError& e) {
    std::fprintf(stderr, "pips: bad content: %s\n", e.what());
    return 1;
  } catch (const engine::DataFolderError& e) {
    std::fprintf(stderr, "pips: %s\n", e.what());
    return 1;
  }
  pictures.SetRuntimePictures(&game->Pictures());
  // Texts are drawn in the table's language (it picks the letter forms of Chinese characters).
  text.SetLanguage(game->Localization().CurrentLanguage());
  game->Localization().AddLanguageListener([&text](const std::string& code) { text.SetLanguage(code); });
  if (options.mute) game->Audio().Mixer().SetGroupVolume("Master", engine::AudioMixer::kSilenceDb);
  // The clips are made when first played, off the frame. Screenshots and headless scripts play no
  // sound at all: they keep the game's silent clips and synthesize nothing.
  SoundBank sounds;
  if (!(offscreen && screenshot))
    for (const std::string& name : sounds.Names()) game->Audio().Clips().Add(sounds.Find(name));

  // Pointers from the window go to the game's event system.
  struct EventSink final : PointerSink {
    engine::EventSystem& events;
    explicit EventSink(engine::EventSystem& e) : events(e) {}
    void PointerDown(int id, engine::Vec2 p) override { events.PointerDown(id, p); }
    void PointerMove(int id, engine::Vec2 p) override { events.PointerMove(id, p); }
    void PointerUp(int id, engine::Vec2 p) override { events.PointerUp(id, p); }
  } sink(game->Events());
  input.sink = &sink;
  // The hurry key or a second finger speeds up the enemy's turn while held.
  input.onHurry = [&](bool held) { game->HoldHurry(held); };
  input.onFullscreen = [&] { window.ToggleFullscreen(); };

  AppContext context{runtime, game->Audio(), game->Audio().Mixer(), sounds, game->Files(), game->Preferences(),
                     input, options, seed, {}};
  std::string first;
  if (!options.battleEnemy.empty()) {
    const game::Content& content = game->GameContent();
    auto listNames = [](const auto& records, auto name) {
      std::string out;
      for (const auto* r : records) out += (out.empty() ? "" : ", ") + name(*r);
      return out;
    };
    if (!content.FindHero(options.battleHero)) {
      std::fprintf(stderr, "pips: unknown hero '%s'; known heroes: %s\n", options.battleHero.c_str(),
                   listNames(content.Heroes(), [](const game::AssetHeroes& h) { return h.name_en; }).c_str());
      return kExitUsage;
    }
    if (!content.FindEnemy(options.battleEnemy)) {
      std::fprintf(stderr, "pips: unknown enemy '%s'; known enemies: %s\n", options.battleEnemy.c_str(),
                   listNames(content.Enemies(), [](const game::AssetEnemy& e) { return e.Name_En(); }).c_str());
      return kExitUsage;
    }
    first = "Battle";
  }
  // The landscape adapter and the colour grading read the device: its screen is the window.
  const auto tellScreen = [&] {
    const ScreenMetrics m = window.Metrics();
    game->Device().SetScreenSize(m.pixelWidth, m.pixelHeight);
  };
  tellScreen();
  try {
    game->Start();  // registers the game's scenes; the first one is the build's first scene
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pips: %s\n", e.what());
    return 1;
  }
  registerScenes(context);  // extra scenes of the front end (the picture demo)
  if (!options.runHero.empty()) {
    game::RunStartOptions run{options.runLevel, options.runVariant - 1, options.runSeed};
    if (std::string problem = game::CheckRunStart(game->GameContent(), options.runHero, options.runEpisode, run);
        !problem.empty()) {
      std::fprintf(stderr, "pips: %s\n", problem.c_str());
      return kExitUsage;
    }
    game::StartRun(game->Context(), options.runHero, options.runEpisode, run);
  }
  if (!options.scene.empty()) {
    if (!runtime.HasScene(options.scene)) {
      std::string known;
      for (const auto& n : runtime.SceneNames()) known += (known.empty() ? "" : ", ") + n;
      std::fprintf(stderr, "pips: unknown scene '%s'; known scenes: %s\n", options.scene.c_str(), known.c_str());
      return kExitUsage;
    }
    first = options.scene;
  }
  if (!first.empty() && first != runtime.ActiveScene()) {
    if (!runtime.HasScene(first)) {
      std::fprintf(stderr, "pips: the scene '%s' is not built yet\n", first.c_str());
      return 1;
    }
    runtime.LoadSceneNow(first);
  }

  MainLoop loop(runtime, window, renderer, input);
  loop.onFlush = [&] {
    game->Flush();
    if (context.onFlush) context.onFlush();
  };
  loop.afterFrame = [&](double dt) {
    game->Audio().Update(dt);
    // Offscreen frames run as fast as they draw; a download in flight gets real time to arrive.
    if (offscreen && game->Http().ActiveCount() > 0) SDL_Delay(1);
    tellScreen();
    // World taps go through the map camera on the screen as it is now.
    game->Events().screenSize = {static_cast<float>(window.Metrics().pixelWidth), static_cast<float>(window.Metrics().pixelHeight)};
  };
  input.onKey = [&](const std::string& key) { game->KeyPress(key); };
  // The wheel zooms the map (a pinch is read from the two fingers themselves).
  input.onZoom = [&](float notches) {
    if (input.FingersDown() >= 2) return;
    const engine::Vec2 centre{static_cast<float>(window.Metrics().pixelWidth) * 0.5f,
                              static_cast<float>(window.Metrics().pixelHeight) * 0.5f};
    game->Events().Scroll(0, centre, {0.f, notches});
  };

  if (!options.scriptFile.empty()) return RunScript(options, *game, runtime, window, loop);
  if (!options.screenshotFile.empty()) {
    const int code = loop.RunFrames(options.frames, 1.0 / 60.0, options.screenshotFile);
    // What a screenshot test checks: no text fell back to the missing-glyph box.
    std::printf("missing glyphs: %zu\n", text.MissingGlyphs());
    return code;
  }
  if (!options.recordFile.empty()) {
    std::ofstream out(options.recordFile, std::ios::binary | std::ios::trunc);
    if (!out) {
      std::fprintf(stderr, "pips: cannot write the recording '%s'\n", options.recordFile.c_str());
      return 1;
    }
    game::scripting::EventSystemInput forward(game->Events(), [&](std::string_view key) { game->KeyPress(key); });
    game::scripting::Recorder recorder(runtime, forward, out);
    recorder.WriteHeader(LaunchArguments(options, seed));
    recorder.describe = [&](engine::Vec2 screen) {
      engine::Node* n = game->Events().Raycast(screen);
      return n ? n->Name() : std::string();
    };
    struct RecordSink final : PointerSink {
      game::scripting::Recorder& rec;
      explicit RecordSink(game::scripting::Recorder& r) : rec(r) {}
      void PointerDown(int id, engine::Vec2 p) override { rec.PointerDown(id, p); }
      void PointerMove(int id, engine::Vec2 p) override { rec.PointerMove(id, p); }
      void PointerUp(int id, engine::Vec2 p) override { rec.PointerUp(id, p); }
    } recordSink(recorder);
    input.sink = &recordSink;
    input.onKey = [&](const std::string& key) { recorder.KeyPress(key); };
    loop.fixedStep = true;
    const int code = loop.Run();
    recorder.Finish();
    input.sink = &sink;
    return code;
  }
  return loop.Run();
}

}  // namespace app

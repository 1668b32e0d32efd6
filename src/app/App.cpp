#include "app/App.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "app/AppWindow.h"
#include "app/AudioDevice.h"
#include "app/InputMapper.h"
#include "app/MainLoop.h"
#include "app/PicturePainter.h"
#include "app/PictureRegistry.h"
#include "app/Renderer.h"
#include "app/Synth.h"
#include "app/TextRenderer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "game/shell/GameApp.h"

namespace app {

int RunApp(const CommandLineOptions& options, const SceneRegistration& registerScenes) {
  const bool screenshot = !options.screenshotFile.empty();
  const bool offscreen = PrepareVideoDriver(screenshot && !options.show);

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

  // Screenshots are silent: no need to wake (or wait for) a sound card.
  if (offscreen && screenshot) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  AudioDevice device;
  engine::Runtime runtime;
  const std::uint64_t seed = options.seed ? *options.seed : SDL_GetPerformanceCounter();

  game::AppConfig config;
  config.contentDir = options.contentDir.empty() ? std::string(PIPS_CONTENT_DIR) : options.contentDir;
  config.dataDir = options.dataDir.empty() ? engine::DefaultDataFolderRoot() : std::filesystem::path(options.dataDir);
  config.launch.seed = seed;
  config.launch.battleHero = options.battleHero.empty() ? "Knight" : options.battleHero;
  config.launch.battleEnemy = options.battleEnemy;
  config.openUrls = !offscreen;
  std::unique_ptr<game::GameApp> game;
  try {
    game = std::make_unique<game::GameApp>(runtime, config, &device);
  } catch (const game::ContentError& e) {
    std::fprintf(stderr, "pips: bad content: %s\n", e.what());
    return 1;
  }
  if (options.mute) game->Audio().Mixer().SetGroupVolume("Master", engine::AudioMixer::kSilenceDb);
  SoundBank sounds;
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
  try {
    game->Start();  // registers the game's scenes; the first one is the build's first scene
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pips: %s\n", e.what());
    return 1;
  }
  registerScenes(context);  // extra scenes of the front end (the picture demo)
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
  loop.afterFrame = [&](double dt) { game->Audio().Update(dt); };

  if (screenshot) return loop.RunFrames(options.frames, 1.0 / 60.0, options.screenshotFile);
  return loop.Run();
}

}  // namespace app

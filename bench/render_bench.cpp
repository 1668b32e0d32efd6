// Frame cost of drawing the game's screens (hero selection, a battle, the backpack window, the picture
// demo and the biggest map) at the canvas' reference size, 1080 x 1920, and at a tablet's 2160 x 3840,
// with the colour grading off and on, with the software renderer offscreen, as a machine without a
// graphics card draws them; and the screenshot's PNG write. Also reports the resident memory after start-up and after
// many frames, which must stay flat.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppWindow.h"
#include "app/DemoScene.h"
#include "app/InputMapper.h"
#include "app/PictureRegistry.h"
#include "app/PostProcess.h"
#include "app/Renderer.h"
#include "app/Synth.h"
#include "app/TextRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "game/assembly/GameApp.h"
#include "game/map/RunStart.h"

namespace {

namespace fs = std::filesystem;

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

// The front end as RunApp wires it, minus the sound card and the frame pacing.
class Frontend {
 public:
  // `enemy` non-empty: the scene is a battle of `hero` against it, as --battle starts one.
  // `language`: as --lang gives it. `settle`: frames run before the bench starts.
  explicit Frontend(const std::string& scene, const std::string& hero = "Knight", const std::string& enemy = "",
                    int width = 1080, int height = 1920, const std::string& language = "", int settle = 60,
                    bool grading = true)
      : device_(width, height, grading ? 4096 : 512) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    folder_ = fs::temp_directory_path() / ("pips_render_bench_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    sdl_ = std::make_unique<app::SdlSession>();
    app::WindowOptions wo;
    wo.offscreen = true;
    wo.width = width;
    wo.height = height;
    window_ = std::make_unique<app::AppWindow>(wo);
    text_ = std::make_unique<app::TextRenderer>(window_->Renderer());
    pictures_ = std::make_unique<app::PictureRegistry>(window_->Renderer(), text_.get());
    renderer_ = std::make_unique<app::Renderer>(window_->Renderer(), *pictures_, *text_);
    game::AppConfig config;
    config.contentDir = PIPS_CONTENT_DIR;
    config.dataDir = folder_;
    config.launch.seed = 7;
    config.launch.battleHero = hero;
    config.launch.battleEnemy = enemy;
    config.openUrls = false;
    config.language = language;
    config.device = &device_;  // the memory decides the colour grading, as on a real device
    game_ = std::make_unique<game::GameApp>(runtime_, config);
    text_->SetLanguage(game_->Localization().CurrentLanguage());
    game_->Start();
    context_ = std::make_unique<app::AppContext>(app::AppContext{runtime_, game_->Audio(), game_->Audio().Mixer(), sounds_,
                                                                 game_->Files(), game_->Preferences(), input_, options_, 7, {}});
    app::RegisterDemoScene(*context_);
    if (scene == "GameMap")
      game::StartRun(game_->Context(), hero, 1, {5, 1});  // the biggest map: the Knight's level 5, variant B
    else
      runtime_.LoadSceneNow(scene);
    runtime_.renderPhase = [this] { renderer_->Draw(runtime_); };
    for (int i = 0; i < settle; ++i) Frame();  // open animations settle; pictures and texts are made
  }
  ~Frontend() {
    runtime_.renderPhase = nullptr;
    game_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  // One whole frame: the game's step with its draw, then the rasterizing SDL defers to the flush.
  void Frame() {
    runtime_.Step(1.0 / 60.0);
    SDL_RenderFlush(window_->Renderer());
  }
  // Only the draw of the tree as it stands.
  void Draw() {
    renderer_->Draw(runtime_);
    SDL_RenderFlush(window_->Renderer());
  }
  bool Screenshot(const std::string& path) { return window_->SaveScreenshot(path); }
  const app::Renderer& Renderer() const { return *renderer_; }
  const app::TextRenderer& Text() const { return *text_; }
  const app::PictureRegistry& Pictures() const { return *pictures_; }

 private:
  engine::FixedDeviceInfo device_;
  fs::path folder_;
  std::unique_ptr<app::SdlSession> sdl_;
  std::unique_ptr<app::AppWindow> window_;
  std::unique_ptr<app::TextRenderer> text_;
  std::unique_ptr<app::PictureRegistry> pictures_;
  std::unique_ptr<app::Renderer> renderer_;
  engine::Runtime runtime_;
  std::unique_ptr<game::GameApp> game_;
  app::SoundBank sounds_;
  app::InputMapper input_;
  app::CommandLineOptions options_;
  std::unique_ptr<app::AppContext> context_;
};

// The bench's own output stays readable: warnings of the game go nowhere.
struct QuietLog final : engine::ILogSink {
  void Write(engine::LogLevel, std::string_view) override {}
};
void Quiet() { engine::Log::SetSink(std::make_shared<QuietLog>()); }

void Counters(benchmark::State& state, const Frontend& f) {
  state.counters["quads"] = static_cast<double>(f.Renderer().LastFrame().quads);
  state.counters["texts"] = static_cast<double>(f.Renderer().LastFrame().texts);
  state.counters["made"] = static_cast<double>(f.Renderer().LastFrame().sizedMade);
  state.counters["blend_Mpx"] = static_cast<double>(f.Renderer().LastFrame().blendedPixels) / 1e6;
  state.counters["copy_Mpx"] = static_cast<double>(f.Renderer().LastFrame().copiedPixels) / 1e6;
  state.counters["culled"] = static_cast<double>(f.Renderer().LastFrame().culled);
  state.counters["text_MB"] = static_cast<double>(f.Text().CachedBytes()) / (1024.0 * 1024.0);
  state.counters["picture_MB"] = static_cast<double>(f.Pictures().TextureBytes()) / (1024.0 * 1024.0);
}

void BM_DrawScene(benchmark::State& state, const char* scene) {
  Quiet();
  Frontend f(scene);
  for (auto _ : state) f.Draw();
  Counters(state, f);
}

void BM_FrameScene(benchmark::State& state, const char* scene) {
  Quiet();
  Frontend f(scene);
  for (auto _ : state) f.Frame();
  Counters(state, f);
}

// The fight of the knight against the goblin: the board, both fighters, dice and the hand.
void BM_DrawBattle(benchmark::State& state) {
  Quiet();
  Frontend f("Battle", "Knight", "Goblin");
  for (auto _ : state) f.Draw();
  Counters(state, f);
}

// The biggest level map: its platforms, trails, rooms, the hero and the counters.
void BM_DrawMap(benchmark::State& state) {
  Quiet();
  Frontend f("GameMap", "Knight");
  for (auto _ : state) f.Draw();
  Counters(state, f);
}

void BM_FrameMap(benchmark::State& state) {
  Quiet();
  Frontend f("GameMap", "Knight");
  for (auto _ : state) f.Frame();
  Counters(state, f);
}

void BM_FrameBattle(benchmark::State& state) {
  Quiet();
  Frontend f("Battle", "Knight", "Goblin");
  for (auto _ : state) f.Frame();
  Counters(state, f);
}

void BM_DrawTablet(benchmark::State& state, const char* scene) {
  Quiet();
  const bool battle = std::string(scene) == "Battle";
  Frontend f(scene, "Knight", battle ? "Goblin" : "", 2160, 3840);
  for (auto _ : state) f.Draw();
  Counters(state, f);
}

// Every screen the goals name, at the phone's and the tablet's size, with the colour grading off (a
// device under 2000 MB) and on: the draw alone, as the tree stands after the screen settled.
struct Screen {
  const char* scene;
  const char* enemy;
};
void BM_Screen(benchmark::State& state, Screen screen, int width, int height, bool grading) {
  Quiet();
  Frontend f(screen.scene, "Knight", screen.enemy, width, height, "", 60, grading);
  for (auto _ : state) f.Draw();
  Counters(state, f);
}
constexpr Screen kHero{"CharactersSelection", ""}, kBattle{"Battle", "Goblin"}, kInventory{"Inventory", ""},
    kDemo{"Demo", ""}, kMap{"GameMap", ""};
#define PIPS_SCREEN_BENCH(name, screen)                                                                             \
  BENCHMARK_CAPTURE(BM_Screen, name##_1080_plain, screen, 1080, 1920, false)->Unit(benchmark::kMillisecond);      \
  BENCHMARK_CAPTURE(BM_Screen, name##_1080_graded, screen, 1080, 1920, true)->Unit(benchmark::kMillisecond);      \
  BENCHMARK_CAPTURE(BM_Screen, name##_2160_plain, screen, 2160, 3840, false)->Unit(benchmark::kMillisecond);      \
  BENCHMARK_CAPTURE(BM_Screen, name##_2160_graded, screen, 2160, 3840, true)->Unit(benchmark::kMillisecond)
PIPS_SCREEN_BENCH(Hero, kHero);
PIPS_SCREEN_BENCH(Battle, kBattle);
PIPS_SCREEN_BENCH(Inventory, kInventory);
PIPS_SCREEN_BENCH(Demo, kDemo);
PIPS_SCREEN_BENCH(Map, kMap);

// The PNG a screenshot writes of a 1080 x 1920 battle.
void BM_SaveScreenshot(benchmark::State& state) {
  Quiet();
  Frontend f("Battle", "Knight", "Goblin");
  const std::string path = (fs::temp_directory_path() / ("pips_bench_shot_" + std::to_string(::getpid()) + ".png")).string();
  for (auto _ : state)
    if (!f.Screenshot(path)) state.SkipWithError("cannot write the screenshot");
  std::error_code ec;
  fs::remove(path, ec);
}

// Resident memory of the whole front end after start-up and after 600 more frames.
void BM_ResidentMemory(benchmark::State& state, const char* scene) {
  Quiet();
  for (auto _ : state) {
    Frontend f(scene);
    state.counters["start_MB"] = ResidentMegabytes();
    for (int i = 0; i < 600; ++i) f.Frame();
    state.counters["after600_MB"] = ResidentMegabytes();
  }
}

// Start-up to the first drawn frame of a battle in a language, and the resident memory then:
// the script fonts a language needs are opened only when its texts are first drawn. Run one
// language per process (--benchmark_filter) for memory figures of that language alone.
void BM_StartUpBattle(benchmark::State& state, const char* language) {
  Quiet();
  for (auto _ : state) {
    Frontend f("Battle", "Knight", "Goblin", 1080, 1920, language, 1);
    state.counters["resident_MB"] = ResidentMegabytes();
    state.counters["fonts"] = static_cast<double>(f.Text().OpenedFonts().size());
  }
}

BENCHMARK_CAPTURE(BM_StartUpBattle, en, "en")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpBattle, ar, "ar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpBattle, hi, "hi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpBattle, ja, "ja")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpBattle, zh, "zh")->Unit(benchmark::kMillisecond);

// The colour grading over a whole 1080 x 1920 frame (tint, saturation, contrast, vignette), as the
// menus and every screen after them get it on a device with enough memory.
void BM_GradeFrame(benchmark::State& state) {
  engine::GradingMaterial m;
  m.contrast = 1.08f;
  m.saturation = 1.12f;
  m.vignette = true;
  m.vignetteAmount = 0.3f;
  m.vignetteSoftness = 0.5f;
  m.vignetteColor = engine::Color::Black().WithAlpha(0.45f);
  std::vector<std::uint32_t> frame(1080 * 1920, 0xff805a3cu);
  const auto weights = app::VignetteWeightMap(1080, 1920, m);
  for (auto _ : state) {
    app::GradePixels(frame.data(), 1080, 1920, 1080, m, &weights);
    benchmark::DoNotOptimize(frame.data());
  }
}

BENCHMARK(BM_GradeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawScene, HeroSelection, "CharactersSelection")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawScene, EpisodeDoors, "LevelSelection")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBattle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMap)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawScene, Inventory, "Inventory")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawScene, Demo, "Demo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawTablet, Battle, "Battle")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawTablet, Inventory, "Inventory")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawTablet, Demo, "Demo")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveScreenshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBattle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameScene, Inventory, "Inventory")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameScene, Demo, "Demo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResidentMemory, Inventory, "Inventory")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

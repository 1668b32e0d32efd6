// The map scene's frame step without drawing: the biggest level map (the Knight's level 5,
// variant B) with the hero idle, and with the hero walking back and forth between two platforms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/assembly/GameApp.h"
#include "game/map/MovomentHero.h"
#include "game/map/RunStart.h"
#include "game/map/SetMaps.h"
#include "game/map/StandartPlatform.h"

namespace {

namespace fs = std::filesystem;

// Times single 1/60 second steps of a running map, once with the hero standing and once with it
// walking. Each benchmark builds a MapRun before its timed loop, which starts the whole game on a
// scratch folder and begins a run. This sink drops the log lines, so logging output does not add
// to the figures.
struct QuietLog final : engine::ILogSink {
  void Write(engine::LogLevel, std::string_view) override {}
};

struct MapRun {
  // The process id keeps benches running at the same time out of each other's data.
  fs::path folder = fs::temp_directory_path() / ("pips_map_bench_" + std::to_string(::getpid()));
  engine::Runtime runtime;
  std::unique_ptr<game::GameApp> app;
  MapRun() {
    engine::Log::SetSink(std::make_shared<QuietLog>());
    game::AppConfig config;
    config.contentDir = PIPS_CONTENT_DIR;
    config.dataDir = folder;
    config.openUrls = false;
    app = std::make_unique<game::GameApp>(runtime, config);
    app->Start();
    game::StartRun(app->Context(), "Knight", 1, {5, 1});
    // One simulated second passes before timing, so the first frames after the run starts are not
    // measured.
    runtime.RunFor(1.0);
  }
  ~MapRun() {
    // The app goes before its data folder is deleted. The runtime it refers to is declared earlier
    // and so outlives it.
    app.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  game::MovomentHero* Hero() {
    for (engine::Node* root : runtime.Roots())
      if (auto* h = root->GetComponentInChildren<game::MovomentHero>()) return h;
    return nullptr;
  }
};

void BM_MapFrameIdle(benchmark::State& state) {
  MapRun run;
  for (auto _ : state) run.runtime.Step(1.0 / 60.0);
  state.counters["nodes"] = static_cast<double>(run.runtime.NodeCount());
}

void BM_MapFrameWalking(benchmark::State& state) {
  MapRun run;
  game::MovomentHero* hero = run.Hero();
  engine::Node* home = hero->gabPlatform.Get();
  engine::Node* away = home->GetComponent<game::StandartPlatform>()->platforms.front().Get();
  bool there = false;
  for (auto _ : state) {
    // A new walk is ordered only once the last has ended. The first goes to the neighbouring
    // platform, the next back home, and so on.
    if (!hero->isMov) {
      (there ? home : away)->GetComponent<game::StandartPlatform>()->SetPos();
      there = !there;
    }
    run.runtime.Step(1.0 / 60.0);
  }
}

BENCHMARK(BM_MapFrameIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapFrameWalking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

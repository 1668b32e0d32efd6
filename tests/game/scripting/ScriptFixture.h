// A whole game for script tests: a runtime and a GameApp on the real content with a fresh data
// folder, the event-system input and the state dump, as the front end wires them.
#pragma once

#include <chrono>
#include <fstream>
#include <thread>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/TempFolder.h"
#include "game/scripting/EventSystemInput.h"
#include "game/scripting/ScriptRunner.h"
#include "game/scripting/StateDump.h"
#include "game/assembly/GameApp.h"
#include "game/map/RunStart.h"

namespace game::scripting::testing {

struct LiveGame {
  engine::testing::TempFolder data;
  engine::Runtime runtime;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<EventSystemInput> input;
  StateProviders providers;
  std::vector<std::string> keys;

  explicit LiveGame(std::uint64_t seed = 1, std::string startScene = {}) {
    AppConfig config;
    config.launch.seed = seed;
    config.startScene = std::move(startScene);
    Open(config);
  }
  // The flags a script header carries that choose where play starts: --seed, --battle, --scene
  // (and --catalog-url, which tests add for a server of their own).
  // As in the game's binary, --battle opens the battle after the first scene unless --scene
  // names another.
  explicit LiveGame(const std::vector<std::string>& launchArguments) {
    AppConfig config;
    config.launch.battleHero = "Knight";
    bool battle = false;
    std::string runHero;
    int runEpisode = 1;
    RunStartOptions run;
    for (std::size_t i = 0; i < launchArguments.size(); ++i) {
      const std::string& flag = launchArguments[i];
      const bool hasValue = i + 1 < launchArguments.size();
      if (flag == "--seed" && hasValue) config.launch.seed = std::stoull(launchArguments[++i]);
      if (flag == "--speed" && hasValue) config.launch.speed = std::stof(launchArguments[++i]);
      if (flag == "--scene" && hasValue) config.startScene = launchArguments[++i];
      if (flag == "--catalog-url" && hasValue) config.catalogUrl = launchArguments[++i];
      if (flag == "--battle" && i + 2 < launchArguments.size()) {
        config.launch.battleHero = launchArguments[++i];
        config.launch.battleEnemy = launchArguments[++i];
        battle = true;
      }
      if (flag == "--run" && i + 2 < launchArguments.size()) {
        runHero = launchArguments[++i];
        runEpisode = std::stoi(launchArguments[++i]);
      }
      if (flag == "--level" && hasValue) run.level = std::stoi(launchArguments[++i]);
      if (flag == "--variant" && hasValue) run.variant = std::stoi(launchArguments[++i]) - 1;
      if (flag == "--run-seed" && hasValue) run.seed = std::stoull(launchArguments[++i]);
    }
    const std::string scene = config.startScene;
    config.startScene.clear();
    Open(config);
    const std::string first = !scene.empty() ? scene : battle ? std::string("Battle") : std::string();
    if (!first.empty() && first != runtime.ActiveScene()) runtime.LoadSceneNow(first);
    if (!runHero.empty()) StartRun(app->Context(), runHero, runEpisode, run);
  }

  void Open(AppConfig config) {
    config.contentDir = PIPS_CONTENT_DIR;
    config.dataDir = data.path();
    config.openUrls = false;
    app = std::make_unique<GameApp>(runtime, config);
    app->Start();
    input = std::make_unique<EventSystemInput>(app->Events(), [this](std::string_view k) {
      keys.emplace_back(k);
      app->KeyPress(k);
    });
  }
  // The game's own pieces (the battle table), then any the test adds or overrides.
  nlohmann::json Dump() {
    nlohmann::json dump = BuildStateDump(app->Context(), &app->StatePanels());
    providers.FillInto(dump);
    return dump;
  }

  // Runs script text with files written below `out`.
  ScriptOutcome Run(std::string_view text, const std::filesystem::path& out, std::ostream* log = nullptr) {
    ScriptRunnerOptions options;
    options.outputFolder = out.string();
    ScriptRunner runner(runtime, *input, [this] { return Dump(); }, {}, options);
    runner.log = log;
    // Headless frames take microseconds, downloads real time: as the game binary does, each
    // frame with a download in flight gives it a millisecond.
    runner.afterFrame = [this] {
      if (app->Http().ActiveCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return true;
    };
    return runner.RunText(text);
  }
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace game::scripting::testing

// Entry point: parses the command line, then runs the bot headless or the game in its window.
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "engine/services/ContentFolder.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/AutoplayRun.h"
#include "game/scripting/ScriptRunner.h"

int main(int argc, char** argv) {
  app::ParseOutcome parsed = app::ParseCommandLine(argc, argv);
  if (parsed.ok() && !parsed.options.scriptFile.empty()) {
    // A recorded script names the seed and flags it was played with; the command line wins.
    const auto text = game::scripting::ReadScriptFile(parsed.options.scriptFile);
    if (!text) {
      std::fprintf(stderr, "pips: cannot read the script: %s\n", text.error().c_str());
      return app::kExitUsage;
    }
    std::vector<std::string> arguments = app::ScriptLaunchArguments(*text);
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    parsed = app::ParseCommandLine(arguments);
  }
  if (!parsed.ok()) {
    std::fprintf(stderr, "pips: %s\n\n%s", parsed.error.c_str(), app::UsageText("pips").c_str());
    return app::kExitUsage;
  }
  if (parsed.options.help) {
    std::fputs(app::UsageText("pips").c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("Pips & Perils %s\ncontent: %s\n", PIPS_VERSION, engine::DefaultContentFolder().c_str());
    return 0;
  }
  if (!parsed.options.autoplayRunHero.empty()) {
    // Whole runs of an episode, headless.
    game::AutoplayRunOptions runs;
    runs.hero = parsed.options.autoplayRunHero;
    runs.episode = parsed.options.autoplayRunEpisode;
    runs.seed = parsed.options.seed.value_or(1);
    runs.count = parsed.options.count;
    runs.contentDir = parsed.options.contentDir;
    runs.dataDir = parsed.options.dataDir;
    runs.continueRun = parsed.options.continueRun;
    // The crash test of the run save (tools/crash_test.py) makes every file write slow.
    if (const char* pause = std::getenv("PIPS_CRASH_TEST_WRITE_PAUSE_MS")) runs.writePauseMs = std::atoi(pause);
    runs.wallSeconds = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    return game::RunAutoplayRuns(runs, std::cout, std::cerr);
  }
  if (!parsed.options.autoplayHero.empty()) {
    // Headless: no window, no sound device.
    game::AutoplayOptions autoplay;
    autoplay.hero = parsed.options.autoplayHero;
    autoplay.enemy = parsed.options.autoplayEnemy;
    autoplay.seed = parsed.options.seed.value_or(1);
    autoplay.count = parsed.options.count;
    autoplay.contentDir = parsed.options.contentDir;
    autoplay.wallSeconds = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    return game::RunAutoplay(autoplay, std::cout, std::cerr);
  }
  // The game's scenes, plus the front end's picture sheet ("--scene Demo").
  return app::RunApp(parsed.options, app::RegisterDemoScene);
}

// Entry point: parses the command line and runs the front end with the scenes to show.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/DemoScene.h"

int main(int argc, char** argv) {
  app::ParseOutcome parsed = app::ParseCommandLine(argc, argv);
  if (parsed.ok() && !parsed.options.scriptFile.empty()) {
    // A recorded script names the seed and flags it was played with; the command line wins.
    std::ifstream in(parsed.options.scriptFile, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "pips: cannot read the script '%s'\n", parsed.options.scriptFile.c_str());
      return app::kExitUsage;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> arguments = app::ScriptLaunchArguments(text.str());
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
    std::printf("Pips & Perils %s\n", PIPS_VERSION);
    return 0;
  }
  // The game's scene registration replaces the demo once the game's scenes exist.
  return app::RunApp(parsed.options, app::RegisterDemoScene);
}

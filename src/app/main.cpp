// Entry point: parses the command line and runs the front end with the scenes to show.
#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/DemoScene.h"

int main(int argc, char** argv) {
  const app::ParseOutcome parsed = app::ParseCommandLine(argc, argv);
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

// The command line of the game: a table of flag specs parsed into options. Pure (no SDL), so the
// flags and their errors are tested without starting anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct CommandLineOptions {
  bool help = false;
  bool version = false;
  std::string dataDir;                // empty: the platform's per-user data folder
  std::string contentDir;             // empty: the content folder the build knows
  std::optional<std::uint64_t> seed;  // empty: seeded from the clock by the front end
  std::string screenshotFile;         // non-empty: render offscreen, write a PNG, exit
  int frames = 120;                   // frames stepped before the screenshot
  std::string battleHero;             // --battle HERO ENEMY: start straight in a fight
  std::string battleEnemy;
  bool show = false;                  // keep a window open even with --screenshot
  int windowWidth = 0;                // 0: the default (540 x 960, or 1080 x 1920 offscreen)
  int windowHeight = 0;
  std::string scene;                  // a scene to open first instead of the first registered
  bool mute = false;
  std::string scriptFile;             // --script: play these inputs and exit with the outcome
  std::string recordFile;             // --record: write the person's inputs as a script
  std::string autoplayHero;           // --autoplay-battle HERO ENEMY: headless bot battles
  std::string autoplayEnemy;
  int count = 1;                      // --count: how many autoplay battles or runs
  std::string runHero;                // --run HERO EPISODE: open the map of a run
  int runEpisode = 0;
  int runLevel = 1;                   // --level N
  int runVariant = 0;                 // --variant V (1 to 3); 0 draws each level's
  std::optional<std::uint64_t> runSeed;  // --run-seed N; empty: drawn from the random source
  std::string autoplayRunHero;        // --autoplay-run HERO EPISODE: headless bot runs
  int autoplayRunEpisode = 0;
  bool continueRun = false;           // --continue: the first bot run continues the saved run
  std::string analyticsLog;           // --analytics-log FILE
  float speed = 0.f;                  // --speed: 0.5, 1, 1.5, 2 or 3 (then stored); 0: the stored speed
  std::string catalogUrl;             // --catalog-url: the catalog server instead of catalog.json's
  std::string language;               // --lang: one of the thirteen codes; empty: the stored language
};

// One flag of the table: its name, the names of its values (empty for a switch), its help line.
struct FlagSpec {
  std::string_view name;
  std::vector<std::string_view> values;
  std::string_view help;
};

const std::vector<FlagSpec>& FlagTable();

struct ParseOutcome {
  CommandLineOptions options;
  std::string error;  // empty when the command line was good
  bool ok() const { return error.empty(); }
};

// Parses argv[1..]; never exits. An unknown flag, a missing value or a bad number is an error.
ParseOutcome ParseCommandLine(const std::vector<std::string>& arguments);
ParseOutcome ParseCommandLine(int argc, const char* const* argv);

// The usage text built from the flag table.
std::string UsageText(std::string_view programName);

// The flags a recorded script starts with, read from its "# pips-args:" header line; only the
// flags that choose what is played (--seed, --battle, --scene, --content, --lang) are taken.
std::vector<std::string> ScriptLaunchArguments(std::string_view scriptText);

// Exit code for a bad command line.
inline constexpr int kExitUsage = 2;

}  // namespace app

// Whole runs of an episode played by a bot, headless, through the game's own scenes: it walks
// by tapping platforms toward the teleport (one neighbour at a time, through the map camera),
// fights the enemies in its way with the battle bot, eats food when hurt and takes every
// level-up choice. Prints one line per battle, per level and per run, then a summary; same seed,
// same lines.
// A run that gets stuck says where on stderr; with PIPS_AUTOPLAY_DUMP set in the environment it
// also prints the dice, the table's cards and the inventory at that moment.
// The run save is written at every teleport as in the game, and a line says so once the write is
// durable ("saved=3 map=..."; "saved=none" when the run's end erased it); every line is flushed as
// it is printed, so a bot run can be killed at any moment and continued ("continued=3 ...").
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace game {

struct AutoplayRunOptions {
  std::string hero;
  int episode = 1;
  std::uint64_t seed = 1;
  int count = 1;
  std::string contentDir;           // empty: the content folder the build knows
  std::string dataDir;              // empty: a temporary folder of the seed's, removed at the end
  bool continueRun = false;         // the first run continues the data folder's saved run
  int writePauseMs = 0;             // crash tests: a pause inside every atomic file write
  double maxRunSeconds = 4 * 3600;  // a run taking longer (simulated) is reported as stuck
  std::function<double()> wallSeconds;
};

// Exit codes: 0 done, 1 a run got stuck or the content is bad, 2 an unknown hero or an episode
// out of range or without maps (with the known values), or a saved run of another hero or
// episode, 3 no saved run to continue ("no saved run"; also when it could not be continued).
int RunAutoplayRuns(const AutoplayRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace game

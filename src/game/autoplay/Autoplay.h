// Headless battles played by a bot, as fast as the machine allows, with the game's frame step:
// the tool content is balanced with and the soak test of the battle code. No window, no sound
// device, nothing written to disk.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace game {

class Content;
struct ContentTexts;

struct AutoplayOptions {
  std::string hero;
  std::string enemy;
  std::uint64_t seed = 1;
  int count = 1;
  std::string contentDir;          // empty: the content folder the build knows
  double maxBattleSeconds = 3600;  // a battle running longer (simulated) is reported as stuck
  // The front end's wall clock, for the speed figure (the game itself never reads a clock);
  // without one the figure is 0.
  std::function<double()> wallSeconds;
};

struct BattleOutcome {
  bool heroWon = false;
  bool stuck = false;  // no ending within maxBattleSeconds
  int turns = 0;       // hero turns begun
  int heroHp = 0, heroMaxHp = 0;
  int enemyHp = 0, enemyMaxHp = 0;
  double seconds = 0;  // simulated
};

// One process's battle bench: content loaded once, each battle on a fresh scene of one runtime.
class AutoplayRunner {
 public:
  // Throws ContentError on bad content.
  explicit AutoplayRunner(const std::string& contentDir);
  // The same from the content files' texts (tools and fuzzing). Throws ContentError.
  explicit AutoplayRunner(const ContentTexts& texts);
  ~AutoplayRunner();
  AutoplayRunner(const AutoplayRunner&) = delete;
  AutoplayRunner& operator=(const AutoplayRunner&) = delete;

  const Content& GameContent() const;
  // Plays one battle with its own seed. Throws std::runtime_error for an unknown hero or enemy.
  BattleOutcome Play(const std::string& hero, const std::string& enemy, std::uint64_t seed,
                     double maxBattleSeconds = 3600);
  // Nodes alive in the runtime between battles (for leak checks).
  std::size_t NodeCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The seed battle `index` (from 0) of a run of `--seed seed` plays with: `--autoplay-battle H E
// --seed S` replays BattleSeed(S, 0).
std::uint64_t BattleSeed(std::uint64_t seed, int index);

// The line printed for one battle.
std::string FormatOutcome(const BattleOutcome& outcome);

// Runs options.count battles and prints one line each, then the summary line. Exit codes: 0
// done, 1 a battle got stuck or the content is bad, 2 an unknown hero or enemy (with the known
// names) or a bad count.
int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace game

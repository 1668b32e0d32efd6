// The autoplay runner: its output lines, its errors, replaying a seed, and a soak of seeded bot
// battles of every hero against every enemy (no crash, each ends in time, no node left behind).
#include <gtest/gtest.h>

#include <sstream>

#include "game/autoplay/Autoplay.h"
#include "game/content/ContentLoader.h"

namespace game {
namespace {

// These tests drive single battles in two ways: through RunAutoplay, whose text output and exit
// code are checked, and through one AutoplayRunner that plays hero and enemy pairs directly and
// returns a BattleOutcome. Both rest on explicit seeds, so a failing battle can be played again
// from the seed reported.
AutoplayOptions Options(std::string hero, std::string enemy, std::uint64_t seed = 1, int count = 1) {
  AutoplayOptions options;
  options.hero = std::move(hero);
  options.enemy = std::move(enemy);
  options.seed = seed;
  options.count = count;
  return options;
}

TEST(Autoplay, PrintsOneLinePerBattleAndASummaryAndASeedReplays) {
  const AutoplayOptions options = Options("Knight", "Goblin", 42, 3);
  std::ostringstream first, second, err;
  ASSERT_EQ(RunAutoplay(options, first, err), 0) << err.str();
  ASSERT_EQ(RunAutoplay(options, second, err), 0);
  EXPECT_EQ(first.str(), second.str()) << "same seed, same output (no wall clock given: speed 0)";
  std::istringstream lines(first.str());
  std::string line;
  int battles = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("winner=", 0) == 0) {
      ++battles;
      EXPECT_NE(line.find(" turns="), std::string::npos);
      EXPECT_NE(line.find(" hero_hp="), std::string::npos);
      EXPECT_NE(line.find("/12 seconds="), std::string::npos) << line;
    } else {
      // Any line that is not a battle's must be the summary, so a stray line fails here. Its 3 is
      // the count passed to Options.
      EXPECT_EQ(line.rfind("battles=3 hero_wins=", 0), 0u) << line;
      EXPECT_NE(line.find(" simulated_per_wall="), std::string::npos);
    }
  }
  EXPECT_EQ(battles, 3);
}

TEST(Autoplay, UnknownNamesListTheKnownOnesAndExitTwo) {
  std::ostringstream out, err;
  EXPECT_EQ(RunAutoplay(Options("Paladin", "Rat"), out, err), 2);
  EXPECT_NE(err.str().find("unknown hero 'Paladin'"), std::string::npos);
  EXPECT_NE(err.str().find("Enchantress"), std::string::npos);
  // Emptied so that the next search cannot match text from the first call.
  err.str("");
  EXPECT_EQ(RunAutoplay(Options("Knight", "Dragon"), out, err), 2);
  // "Dragon" is only part of a known name and is still refused. The quoted input does not contain
  // "Red Dragon", so the match has to come from the list of enemies.
  EXPECT_NE(err.str().find("Red Dragon"), std::string::npos);
  EXPECT_TRUE(out.str().empty());
}

TEST(AutoplaySoak, EveryHeroAgainstEveryEnemyEndsInTimeAndLeavesNoNodes) {
  // One runner serves all the battles, so a node left behind by any of them keeps the count off
  // from then on.
  AutoplayRunner runner("");
  const std::size_t nodesAtStart = runner.NodeCount();
  constexpr int kBattlesPerPair = 8;  // 3 heroes x 13 enemies x 8 = 312 battles
  std::uint64_t seed = 1000;
  for (const AssetHeroes* hero : runner.GameContent().Heroes()) {
    for (const AssetEnemy* enemy : runner.GameContent().Enemies()) {
      for (int i = 0; i < kBattlesPerPair; ++i) {
        // The seed is raised before use: the first battle plays 1001, and the failure message
        // prints the seed just played.
        const BattleOutcome o = runner.Play(hero->Name_en(), enemy->Name_En(), ++seed, 1800.0);
        ASSERT_FALSE(o.stuck) << hero->Name_en() << " vs " << enemy->Name_En() << " seed " << seed;
        // At least one side at zero health means the battle was decided, not merely stopped.
        EXPECT_TRUE(o.heroHp == 0 || o.enemyHp == 0) << FormatOutcome(o);
        EXPECT_EQ(runner.NodeCount(), nodesAtStart);
      }
    }
  }
}

}  // namespace
}  // namespace game

// Whole bot runs: the Enchantress's level-up card opens her spell chest over the map, and the bot
// answers it as a player does (SET on an empty die value) and walks on, to the episode's end.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/services/TempFolder.h"
#include "game/autoplay/AutoplayRun.h"

namespace game {
namespace {

TEST(AutoplayRun, TheEnchantressAnswersHerSpellChestAndWalksOn) {
  engine::testing::TempFolder data;
  AutoplayRunOptions options;
  options.hero = "Enchantress";
  options.episode = 1;
  options.seed = 3;  // its first level-up, on level 2, offers a card
  options.dataDir = data.path().string();
  std::ostringstream out, err;
  EXPECT_EQ(RunAutoplayRuns(options, out, err), 0) << err.str();  // 1: the run got stuck
  EXPECT_NE(out.str().find("level=3 "), std::string::npos) << out.str();
}

}  // namespace
}  // namespace game

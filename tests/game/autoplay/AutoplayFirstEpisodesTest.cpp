// Seeded bot runs of each hero's first episode: every run ends, won or lost, and none is stuck
// (a window the bot cannot answer, a map it cannot cross).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/autoplay/AutoplayRun.h"

namespace game {
namespace {

int Count(const std::string& text, const std::string& word) {
  int n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

TEST(AutoplayFirstEpisodes, EachHerosFirstEpisodeFinishesNeverStuck) {
  for (const char* hero : {"Knight", "Sharper", "Enchantress"}) {
    AutoplayRunOptions options;
    options.hero = hero;
    options.episode = 1;
    options.seed = 5;
    options.count = 3;
    std::ostringstream out, err;
    EXPECT_EQ(RunAutoplayRuns(options, out, err), 0) << hero << "\n" << out.str() << err.str();
    const std::string text = out.str();
    EXPECT_EQ(Count(text, "run=won") + Count(text, "run=lost"), 3) << hero << "\n" << text;
    EXPECT_EQ(Count(text, "stuck=true"), 0) << hero << "\n" << text;
    EXPECT_NE(text.find("runs=3 "), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace game

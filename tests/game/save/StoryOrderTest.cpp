// The stories follow each other: the Knight's last boss opens the Sharper's story, the Sharper's
// the Enchantress's, and the last story opens none.
#include <gtest/gtest.h>

#include "game/content/ContentLoader.h"
#include "game/save/StoryOrder.h"

namespace game {
namespace {

TEST(StoryOrder, EachStoryOpensTheNextHerosAndTheLastNone) {
  const Content content = LoadContent(PIPS_CONTENT_DIR);
  EXPECT_EQ(NextStoryHero(content, "Knight"), "Sharper");
  EXPECT_EQ(NextStoryHero(content, "Sharper"), "Enchantress");
  EXPECT_EQ(NextStoryHero(content, "Enchantress"), "");
  EXPECT_EQ(NextStoryHero(content, "Paladin"), "");
}

}  // namespace
}  // namespace game

#include "app/CreaturePainter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/ContentLoader.h"

namespace {

// Every enemy of the content is drawn as a creature of its kind (not the generic creature made
// from its name), and boss figures too.
TEST(CreaturePainter, EveryContentEnemyHasAFigureOfItsKind) {
  const game::Content content = game::LoadContent(PIPS_CONTENT_DIR);
  for (const std::string& name : content.PictureNames()) {
    if (!name.starts_with("enemy_") && !name.starts_with("figure_")) continue;
    EXPECT_TRUE(app::PaintCreatureByKind(name).has_value()) << name << " names no creature kind";
  }
}

// Kind words are whole parts of the name: a pirate is not a rat, and unknown names are left to the
// generic creature.
TEST(CreaturePainter, KindWordsAreWholeParts) {
  struct Case {
    const char* name;
    bool drawn;
  };
  for (const Case& c : {Case{"enemy_rat", true}, Case{"enemy_giant_rats", true}, Case{"enemy_pirate", false},
                        Case{"enemy_ratling", false}, Case{"figure_red_dragon", true}, Case{"enemy_", false}})
    EXPECT_EQ(app::PaintCreatureByKind(c.name).has_value(), c.drawn) << c.name;
}

// Each kind looks like itself: the pictures of two kinds differ clearly, and colour words change
// a creature's colours.
TEST(CreaturePainter, KindsAndColourWordsDiffer) {
  auto difference = [](const app::paint::Image& a, const app::paint::Image& b) {
    const auto pa = a.ToRgba8(), pb = b.ToRgba8();
    double sum = 0.0;
    for (std::size_t i = 0; i < pa.size(); ++i) sum += std::abs(pa[i] - pb[i]);
    return sum / static_cast<double>(pa.size());
  };
  std::vector<app::paint::Image> kinds;
  std::vector<std::string> words = app::CreatureKinds();
  for (const std::string& word : words) kinds.push_back(*app::PaintCreatureByKind("enemy_" + word));
  for (std::size_t a = 0; a < kinds.size(); ++a) {
    EXPECT_GT(kinds[a].CoveredFraction(), 0.08f) << words[a];
    for (std::size_t b = a + 1; b < kinds.size(); ++b)
      EXPECT_GT(difference(kinds[a], kinds[b]), 1.0) << words[a] << " looks like " << words[b];
  }
  EXPECT_GT(difference(*app::PaintCreatureByKind("enemy_golem"), *app::PaintCreatureByKind("enemy_ice_golem")), 2.0);
}

}  // namespace

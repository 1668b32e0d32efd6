// The specials' values that a run save carries: collected from the store, cleared, and written
// back for a continued run; other keys are left alone.
#include <gtest/gtest.h>

#include "engine/services/Preferences.h"
#include "game/content/ContentLoader.h"
#include "game/specials/HeroSpecialsSave.h"

namespace game {
namespace {

TEST(HeroSpecialsSave, CollectsClearsAndRestoresOnlyTheSpecialsKeys) {
  const Content content = LoadContent(PIPS_CONTENT_DIR);
  engine::MemoryPreferences prefs;
  prefs.SetInt("SaveDiceInDefauldCard", 4);
  prefs.SetInt("SpellBook_Slot_1", 1);
  prefs.SetString("SpellBook_Card_2", "Fireball");
  prefs.SetInt("Knife", 3);
  prefs.SetInt("Volume", 7);  // not the specials'
  HeroSpecialsSave save(prefs, content);
  const auto saved = save.Collect();
  EXPECT_EQ(saved.size(), 4u);
  save.Clear();
  EXPECT_FALSE(prefs.HasKey("Knife"));
  EXPECT_TRUE(prefs.HasKey("Volume"));
  prefs.SetInt("SaveDiceInDefauldCard", 2);
  save.Restore(saved);
  EXPECT_EQ(prefs.GetInt("SaveDiceInDefauldCard"), 4);
  EXPECT_EQ(prefs.GetString("SpellBook_Card_2"), "Fireball");
  EXPECT_EQ(prefs.GetInt("Knife"), 3);
  EXPECT_EQ(save.Collect(), saved);
}

}  // namespace
}  // namespace game

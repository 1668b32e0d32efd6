// The spell chest: a new spell set on a die value (the last chosen one, 1 the first time), SET on
// an empty value and REPLACE on a taken one, the first value writing the first table place too,
// and skip leaving the book as it was.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Graphics.h"
#include "game/battle/BattleFixture.h"
#include "game/scenes/HeroSpecialsTemplates.h"
#include "game/specials/SpellBookChest.h"

namespace game::testing {
namespace {

struct SpellBookChestTest : BattleFixture {
  SpellBookChest* chest = nullptr;
  void SetUp() override {
    BattleFixture::SetUp();
    PrepareQuickBattle(records, content, "Enchantress", "Rat");
    chest = BuildSpellBookChest(*rt.CreateRoot("Canvas"), records, localization, nullptr);
  }
  const AssetItem* Spell(int value) const { return records.dataInventory.Items_Children[static_cast<std::size_t>(value - 1)]; }
};

TEST_F(SpellBookChestTest, SetWithoutAChoiceUsesTheFirstValueAndTheTableFollows) {
  chest->SetNewCard(content.FindCard("Spark"));
  chest->Open();
  ASSERT_TRUE(chest->IsOpen());
  EXPECT_EQ(chest->textBtnSet->text, "SET");  // value 1 is empty before the book first opens
  EXPECT_EQ(chest->folderNewCard->ChildCount(), 1u);
  chest->BtnSet();
  EXPECT_EQ(Spell(1), content.FindCard("Spark"));
  EXPECT_EQ(records.dataInventory.Items_Parent[0], content.FindCard("Spark"));
  Run(6.0);
  EXPECT_FALSE(chest->IsOpen());
  EXPECT_EQ(chest->newCard, nullptr);
  EXPECT_FLOAT_EQ(chest->rectSpellBookCard->transform.scale.x, 1.5f);
}

TEST_F(SpellBookChestTest, ReplaceShowsTheSpellItWouldReplaceAndSkipKeepsIt) {
  records.dataInventory.Items_Children[2] = content.FindCard("Frost Bolt");
  chest->SetNewCard(content.FindCard("Inferno"));
  chest->Open();
  chest->ActivationIconDice(1);
  EXPECT_EQ(chest->textBtnSet->text, "SET");
  EXPECT_EQ(chest->allIconDice[1]->color, engine::Color::White());
  chest->ActivationIconDice(2);
  EXPECT_EQ(chest->textBtnSet->text, "REPLACE");
  EXPECT_EQ(chest->folderInventoryCard->ChildCount(), 1u);
  EXPECT_EQ(chest->nowIdxSell, 2);
  chest->BtnSkip();
  Run(1.0);
  EXPECT_FALSE(chest->IsOpen());
  EXPECT_EQ(Spell(3), content.FindCard("Frost Bolt"));
  // The next opening keeps the last choice: SET replaces value 3.
  chest->SetNewCard(content.FindCard("Inferno"));
  chest->Open();
  chest->BtnSet();
  EXPECT_EQ(Spell(3), content.FindCard("Inferno"));
}

}  // namespace
}  // namespace game::testing

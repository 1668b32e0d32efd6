// The Enchantress's spell book in a real battle window: spell 1 in the second slot, dice cast for
// spells into free slots (plain or improved), the slots remembered into the next turn and
// forgotten at the battle's end, and the throw.
#include "engine/services/Preferences.h"
#include "game/battle/BattleFixture.h"
#include "game/specials/SaveSystemForSpellBookCard.h"
#include "game/specials/SpellBook.h"
#include "game/specials/SpellBookCell.h"
#include "game/specials/WinSetCardForSpellBookSlot.h"

namespace game::testing {
namespace {

struct SpellBookTest : BattleFixture {
  // Opens a battle of the Enchantress whose spells for values 2 to 6 are `spells` ("" for none).
  SpellBook* OpenBook(std::vector<std::string> spells = {}, const char* enemy = "Orc Warlord") {
    Prepare("Enchantress", enemy);
    for (std::size_t i = 0; i < spells.size() && i < 5; ++i)
      if (!spells[i].empty()) records.dataInventory.Items_Children[i + 1] = content.FindCard(spells[i]);
    Build();
    parts.window->SetActive(true);
    Run(2.5);
    parts.dicey->ClearDicey();
    return Book();
  }
  SpellBook* Book() const {
    engine::Node* node = parts.cards->ObjDefaultCards();
    return node ? node->GetComponent<SpellBook>() : nullptr;
  }
  std::string Slot(SpellBook& book, int i) const {
    const AssetItem* card = book.SlotCard(i);
    return card ? card->Name_En() : "";
  }
  // Casts a die of `value` into the book and, when the window opens, puts the spell into `slot`.
  bool Cast(SpellBook& book, int value, int slot) {
    DragDropForBattle* die = Die(value);
    BattlePointer pointer{0, {}, {40.f, 60.f}, die->node()};
    die->OnBeginDrag(pointer);
    book.spellBookCell->OnDrop(pointer);
    die->OnEndDrag(pointer);
    if (!book.winSetCard->IsOpen()) return false;
    EXPECT_FALSE(book.spellBookCell->Enabled());
    book.winSetCard->ActivationBtnSetSlot(slot);
    Run(1.2);
    return true;
  }
};

TEST_F(SpellBookTest, SpellOneTakesTheSecondSlotAndLeavesTheTable) {
  SpellBook* book = OpenBook();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->cards[0], content.FindCard("Fireball"));
  EXPECT_EQ(records.dataInventory.Items_Children[0], content.FindCard("Fireball"));
  EXPECT_EQ(Slot(*book, 1), "Fireball");
  EXPECT_EQ(book->SearchCleanSpellSlot(), 0);
  for (const auto& card : parts.cards->HeroCards)  // the first table card lives in the book
    if (card) {
      EXPECT_NE(card->Name(), "Card_0");
    }
  EXPECT_EQ(prefs.GetString(SaveSystemForSpellBookCard::CardKey(1)), "Fireball");
  EXPECT_EQ(book->textSpells[3]->text, localization.Get("Menu2/Empty slot"));
}

TEST_F(SpellBookTest, ADieWithoutASpellOrWithoutAFreeSlotStaysInPlay) {
  SpellBook* book = OpenBook({"Spark"});
  EXPECT_FALSE(Cast(*book, 4, 0));  // no spell for 4
  EXPECT_EQ(parts.dicey->Dice().size(), 1u);
  ASSERT_TRUE(Cast(*book, 2, 0));
  ASSERT_TRUE(Cast(*book, 2, 2));
  ASSERT_TRUE(Cast(*book, 1, 3));
  EXPECT_EQ(book->SearchCleanSpellSlot(), -1);
  parts.dicey->ClearDicey();
  EXPECT_FALSE(Cast(*book, 2, 0));  // all four slots hold cards
  EXPECT_EQ(parts.dicey->Dice().size(), 1u);
}

TEST_F(SpellBookTest, AnImprovedSlotGivesTheImprovedVersion) {
  for (int i = 0; i < kSpellSlots; ++i) prefs.SetInt(SaveSystemForSpellBookCard::SlotKey(i), i == 2 ? 1 : 0);
  SpellBook* book = OpenBook({"Dagger"});
  EXPECT_EQ(book->ImprovedSpellSlots(), (std::array<bool, 4>{false, false, true, false}));
  EXPECT_EQ(book->imageSpellSlots[2]->sprite, book->upSpellSlot);
  ASSERT_TRUE(Cast(*book, 2, 2));
  EXPECT_EQ(Slot(*book, 2), "Twin Daggers");
  ASSERT_TRUE(Cast(*book, 2, 0));
  EXPECT_EQ(Slot(*book, 0), "Dagger");
}

TEST_F(SpellBookTest, ASavedImprovedNameInAPlainSlotRestoresThePlainSpell) {
  prefs.SetString(SaveSystemForSpellBookCard::CardKey(0), "Twin Daggers");
  prefs.SetString(SaveSystemForSpellBookCard::CardKey(3), "War Hammer");  // no such spell: nothing
  SpellBook* book = OpenBook({"", "", "", "Dagger"});
  EXPECT_EQ(Slot(*book, 0), "Dagger");
  EXPECT_EQ(Slot(*book, 3), "");
  EXPECT_EQ(Slot(*book, 1), "Fireball");
}

TEST_F(SpellBookTest, SlotsComeBackNextTurnAndAreForgottenWhenTheBattleEnds) {
  SpellBook* book = OpenBook({"Spark"}, "Goblin");
  ASSERT_TRUE(Cast(*book, 2, 3));
  Run(1.5);
  ASSERT_TRUE(PlayEnemyTurn());
  Run(1.0);
  book = Book();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(Slot(*book, 3), "Spark");
  EXPECT_EQ(Slot(*book, 1), "Fireball");
  parts.uiCounter->UpdateHP_Enemy(100, true);
  ASSERT_TRUE(parts.battle->Btn_Take_Prize->Click());
  Run(1.5);
  for (int i = 0; i < kSpellSlots; ++i) EXPECT_FALSE(prefs.HasKey(SaveSystemForSpellBookCard::CardKey(i)));
}

TEST_F(SpellBookTest, ThrowingADieHitsTheEnemyForOne) {
  SpellBook* book = OpenBook();
  const int hp = records.dataEnemy._hp;
  book->ThrowDice();  // no dice: nothing happens
  Run(2.0);
  EXPECT_EQ(records.dataEnemy._hp, hp);
  ASSERT_TRUE(book->btnThrowDice->interactable);
  Die(3);
  book->ThrowDice();
  EXPECT_FALSE(book->btnThrowDice->interactable);
  Run(2.0);
  EXPECT_EQ(records.dataEnemy._hp, hp - 1);
  EXPECT_TRUE(parts.dicey->Dice().empty());
  EXPECT_TRUE(book->btnThrowDice->interactable);
}

}  // namespace
}  // namespace game::testing

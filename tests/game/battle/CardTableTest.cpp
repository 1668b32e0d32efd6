// The card table: where hero and enemy cards go, the default card, Weaken on freshly laid cards,
// the scrolling row by hero, and the table flip.
#include "game/battle/BattleFixture.h"
#include "game/battle/ApplyEffectForCards.h"
#include "game/battle/CardPlaces.h"

namespace game::testing {
namespace {

using CardTable = BattleFixture;

// A hand of two sits on the middle places, 2 and 3, and the same indices are set in activCards.
// The default card stands farther right for a longer hand, at 1640 with three cards.
TEST_F(CardTable, TwoHeroCardsTakePlacesTwoAndThreeAndTheDefaultCardStandsAt1100) {
  Open("Knight", "Rat", {"Sword", "Wooden Shield"}, 2.0);
  EXPECT_EQ(TableCard("Card_0")->transform.position, layout::kPosCards[2]);
  EXPECT_EQ(TableCard("Card_1")->transform.position, layout::kPosCards[3]);
  ASSERT_NE(parts.cards->ObjDefaultCards(), nullptr);
  EXPECT_EQ(parts.cards->ObjDefaultCards()->Name(), ActivationCards::kDefaultCardName);
  EXPECT_FLOAT_EQ(parts.cards->ObjDefaultCards()->transform.position.x, 1100.f);
  EXPECT_EQ(records.dataBattle.activCards, (std::array<bool, 6>{false, false, true, true, false, false}));
}

TEST_F(CardTable, EmptyEntriesStillCountInTheNumberingAndThreeCardsStartAtPlaceZero) {
  // Names and places are counted apart. The empty entry uses up the name Card_1 but no place, so
  // Card_2 lands on place 1 and Card_3 on place 2.
  Open("Knight", "Rat", {"Sword", "", "Dagger", "Knife"}, 2.0);
  EXPECT_EQ(TableCard("Card_0")->transform.position, layout::kPosCards[0]);
  EXPECT_EQ(TableCard("Card_1"), nullptr);
  EXPECT_EQ(TableCard("Card_2")->transform.position, layout::kPosCards[1]);
  EXPECT_EQ(TableCard("Card_3")->transform.position, layout::kPosCards[2]);
  EXPECT_FLOAT_EQ(parts.cards->ObjDefaultCards()->transform.position.x, 1640.f);
}

TEST_F(CardTable, EnemyPlaces) {
  struct Case { int count; std::vector<int> sizes; std::vector<int> places; };
  // A place depends on the number of cards, the card's size and what is already taken. With three
  // cards, a first card of size 1 gets place 2, but one of size 2 gets place 6.
  const Case cases[] = {
      {1, {1}, {0}},
      {2, {1, 1}, {6, 7}},
      {2, {2, 1}, {6, 7}},
      {3, {1, 1, 1}, {2, 10, 3}},
      {4, {1, 1, 1, 1}, {2, 10, 3, 11}},
      {3, {2, 1, 1}, {6, 3, 11}},
      {3, {2, 2, 1}, {6, 7, 1}},
      {4, {2, 2, 2, 2}, {6, 7, 5, 8}},
  };
  for (const Case& c : cases) {
    // The list is shared by the calls of one case, so each card sees the places taken before it.
    // It starts empty again for the next case.
    std::vector<bool> taken(13, false);
    std::vector<int> got;
    for (int size : c.sizes) got.push_back(places::TakeEnemyPlace(taken, c.count, size));
    EXPECT_EQ(got, c.places) << c.count << " cards";
  }
}

TEST_F(CardTable, EnemyCardsRestAboveTheirPlacesUntilTheEnemyLaysThem) {
  Open("Knight", "Goblin", {}, 2.0);
  ASSERT_EQ(parts.cards->EnemyCards.size(), 2u);
  // The Goblin's two cards belong on places 6 and 7. Until its turn they wait at those places
  // shifted by the rest offset.
  const engine::Vec2 rest = layout::kPosCardsEnemy[6] + engine::Vec2{0.f, Cards::kEnemyRestOffset};
  EXPECT_EQ(parts.cards->EnemyCards[0]->transform.position, rest);
}

TEST_F(CardTable, WeakenBeyondTheCardCountIsDropped) {
  Prepare("Knight", "Rat", {"Sword", "Wooden Shield"});
  Build();
  parts.window->SetActive(true);
  Run(1.5);
  // Weaken is applied while cards are being laid. The first hand is therefore cleared, the effect
  // set, and the hand then dealt again.
  parts.scrollCards->ClearCards(true);
  Run(1.5);
  // Five for a hand of two: both cards are weakened, and the three left over vanish with the
  // effect instead of waiting for the next turn.
  parts.effects->Effect_Weaken(5, true);
  parts.cards->LoadCardsHero();
  EXPECT_FALSE(parts.effects->Has(EffectKind::Weaken, true));
  int weakened = 0;
  for (const auto& card : parts.cards->HeroCards) {
    auto* activation = card->GetComponent<ActivationCards>();
    if (activation->applyEffect->IsWeakened()) {
      ++weakened;
      EXPECT_EQ(activation->minDicey, activation->maxDicey) << "a weakened card takes one value";
    }
  }
  EXPECT_EQ(weakened, 2);
}

TEST_F(CardTable, ScrollingByHero) {
  struct Case { const char* hero; std::vector<std::string> cards; bool scrolls; };
  // For the Knight scrolling starts with the third card, while the Enchantress scrolls even with
  // one.
  const Case cases[] = {
      {"Knight", {"Sword", "Wooden Shield"}, false},
      {"Knight", {"Sword", "Wooden Shield", "Dagger"}, true},
      {"Sharper", {"Knife", "Gambler's Dice"}, false},
      {"Enchantress", {"Fireball"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    rt.LoadSceneNow("Work");
    Open(c.hero, "Rat", c.cards, 0.1);
    EXPECT_EQ(parts.scrollCards->ActivScroll, c.scrolls);
    // There are three snap points for each hero. Where fewer are needed, two of them coincide.
    const auto& p = parts.scrollCards->PosBinding();
    ASSERT_EQ(p.size(), 3u);
    if (std::string(c.hero) == "Enchantress") {
      EXPECT_EQ(p[2], p[1]);
    }
    if (std::string(c.hero) == "Knight" && c.cards.size() == 3) {  // NOLINT
      EXPECT_FLOAT_EQ(p[0].x, -layout::kStandardPagePosition.x - layout::kStandardPageWidth);
      EXPECT_EQ(p[1], p[2]);
    }
  }
}

TEST_F(CardTable, TheRowSnapsToTheNearestPoint) {
  Open("Knight", "Rat", {"Sword", "Wooden Shield", "Dagger"}, 0.1);
  engine::Node* row = parts.scrollCards->contentRect.Get();
  const auto& p = parts.scrollCards->PosBinding();
  parts.scrollCards->Scrolling(true);
  // DragRow takes a distance, so the row's current position is subtracted from the target, 100 to
  // the left of point 1.
  parts.scrollCards->DragRow(p[1].x - 100.f - row->transform.position.x, 0.5f);
  // Letting go starts the snap, and the row then needs time to glide to the nearest point.
  parts.scrollCards->Scrolling(false);
  Run(3.0);
  EXPECT_NEAR(row->transform.position.x, p[1].x, 0.5f);
  EXPECT_EQ(parts.scrollCards->selectedID, 1);
}

TEST_F(CardTable, TheFlipMovesTheTable3200AndClosesTheEndOfTurnButton) {
  // Four seconds are enough for the button to have opened, so finding it closed below is the work
  // of the flip.
  Open("Knight", "Goblin", {}, 4.0);
  engine::Node* card = TableCard("Card_0");
  const float y = card->transform.position.y;
  parts.lookTable->LookTable_Enemy();
  EXPECT_FALSE(parts.battle->btnEndOfTurn->IsInteractable());
  Run(3.0);
  // The whole table moves down by 3200, while the enemy's cards come to rest 30 below their listed
  // places.
  EXPECT_NEAR(card->transform.position.y, y - 3200.f, 0.01f);
  EXPECT_NEAR(parts.cards->EnemyCards[0]->transform.position.y, layout::kPosCardsEnemy[6].y - 30.f, 0.01f);
  EXPECT_FALSE(PressEndOfTurn());
  // Flipping back must restore the card's height exactly and give the button back to the player.
  parts.lookTable->LookTable_Hero();
  Run(3.5);
  EXPECT_NEAR(card->transform.position.y, y, 0.01f);
  EXPECT_TRUE(parts.battle->btnEndOfTurn->IsInteractable());
}

}  // namespace
}  // namespace game::testing

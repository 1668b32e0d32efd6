// Faults found by playing the battle as a new player would: each case is what a player did and
// what the table must do.
#include "game/battle/BattleFixture.h"

namespace game::testing {
namespace {

using FoundInPlay = BattleFixture;

TEST_F(FoundInPlay, AHeroDieDroppedOnAnEnemyCardDoesNothing) {
  Open("Knight", "Goblin");
  // The enemy's cards lie above the screen during the hero's turn; the player flips to read them.
  parts.battle->btnLookEnemyCard->Click();
  Run(3.0);
  ASSERT_TRUE(parts.lookTable->ShowingEnemy());
  std::vector<ActivationCards*> enemyCards;
  for (const auto& child : parts.cards->node()->Children())
    if (auto* card = child->GetComponent<ActivationCards>(); card && !card->IsHeroCard()) enemyCards.push_back(card);
  ASSERT_FALSE(enemyCards.empty());
  const int heroHp = records.dataHero.HP;
  auto dice = HeroDice();
  ASSERT_FALSE(dice.empty());
  for (auto* die : dice)
    for (auto* card : enemyCards) EXPECT_FALSE(card->cell->AcceptDie(*die));
  Run(2.0);
  EXPECT_EQ(records.dataHero.HP, heroHp);
  EXPECT_EQ(HeroDice().size(), dice.size());
}

TEST_F(FoundInPlay, TheFlipAnswersAfterEveryEnemyTurn) {
  Open("Knight", "Goblin");
  for (int turn = 0; turn < 2; ++turn) {
    ASSERT_TRUE(PlayEnemyTurn()) << "turn " << turn;
    Run(1.0);
    ASSERT_TRUE(parts.battle->btnLookEnemyCard->Click()) << "turn " << turn;
    Run(3.0);
    EXPECT_TRUE(parts.lookTable->ShowingEnemy()) << "turn " << turn;
    ASSERT_TRUE(parts.battle->btnLookEnemyCard->Click()) << "turn " << turn;
    Run(3.0);
    EXPECT_FALSE(parts.lookTable->ShowingEnemy()) << "turn " << turn;
  }
}

}  // namespace
}  // namespace game::testing

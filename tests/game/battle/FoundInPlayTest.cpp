// Faults found by playing the battle as a new player would: each case is what a player did and
// what the table must do.
#include "game/battle/BattleFixture.h"
#include "game/specials/CombinationCard.h"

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

namespace game::testing {
namespace {

// The player swipes the row left until the hero's default card is in view and plays a die on it.
TEST_F(FoundInPlay, TheRowSwipesToTheDefaultCardAndADieIsPlayedOnIt) {
  struct Case {
    const char* hero;
    std::vector<std::string> cards;  // empty: the hero's start table
  };
  const Case cases[] = {
      {"Knight", {}},
      {"Sharper", {}},
      {"Enchantress", {}},
      {"Knight", {"Sword", "Wooden Shield", "Dagger", "Sword", "Wooden Shield"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hero) + " with " + std::to_string(c.cards.size()) + " cards");
    rt.LoadSceneNow("Work");
    Open(c.hero, "Orc Warlord", c.cards, 4.0);
    engine::EventSystem events(rt);
    const engine::Vec2 half{540.f, 960.f};
    if (engine::Node* book = parts.cards->node()->Find("SpesialTable")) {
      // The Enchantress's spell book lies on the row's last page, where the default card stands.
      for (int swipe = 0; swipe < 3 && book->WorldPosition().x > 1.f; ++swipe) {
        events.Drag(half + engine::Vec2{400.f, 0.f}, half + engine::Vec2{-400.f, 0.f}, 12);
        Run(2.5);
      }
      EXPECT_NEAR(book->WorldPosition().x, 0.f, 1.f);
      continue;
    }
    engine::Node* defaultCard = parts.cards->node()->Find("_DefaultCard(Clone)");
    ASSERT_NE(defaultCard, nullptr);
    auto onScreen = [&](engine::Node* card) {
      const float x = card->WorldPosition().x;
      return x - layout::kHeroCardSize.x * 0.5f >= -540.f && x + layout::kHeroCardSize.x * 0.5f <= 540.f;
    };
    for (int swipe = 0; swipe < 3 && !onScreen(defaultCard); ++swipe) {
      events.Drag(half + engine::Vec2{400.f, 0.f}, half + engine::Vec2{-400.f, 0.f}, 12);
      Run(2.5);
    }
    ASSERT_TRUE(onScreen(defaultCard)) << "row at " << parts.cards->node()->transform.position.x;
    auto* activation = defaultCard->GetComponent<ActivationCards>();
    if (auto* combination = defaultCard->GetComponent<CombinationCard>()) {
      // The Sharper's combination card takes the die into its first cell.
      auto dice = HeroDice();
      ASSERT_FALSE(dice.empty());
      events.Drag(dice[0]->node()->WorldPosition() + half, defaultCard->WorldPosition() + half, 6);
      EXPECT_EQ(combination->CountActivCell(), 1);
      continue;
    }
    auto dice = HeroDice();
    ASSERT_FALSE(dice.empty());
    DragDropForBattle* die = nullptr;
    for (auto* d : dice)
      if (CellCards::CheckDice(d->numberDicey, activation->maxDicey, activation->minDicey,
                               static_cast<int>(activation->typeCell)))
        die = d;
    if (!die) {  // the roll did not fit: give the player a die that does
      parts.dicey->ClearDicey();
      die = Die(activation->minDicey);
      Run(1.6);
    }
    events.Drag(die->node()->WorldPosition() + half, activation->rectCell->WorldPosition() + half, 6);
    EXPECT_TRUE(activation->IsBusy());
  }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Frame by frame, through the opening, a flip, a played card and an enemy turn, the End-of-turn
// control looks ready exactly when a tap on it is taken.
TEST_F(FoundInPlay, EndOfTurnLooksReadyExactlyWhileItTakesTaps) {
  Prepare("Knight", "Goblin");
  Build();
  parts.window->SetActive(true);
  engine::Button* endTurn = parts.battle->btnEndOfTurn.Get();
  auto* group = endTurn->node()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  auto looksReady = [group] { return group->alpha > 0.5f; };  // refused controls rest half faded
  int mismatches = 0, readyFrames = 0;
  auto watch = [&](double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      rt.RunFor(1.0 / 60.0);
      if (looksReady() != endTurn->IsInteractable()) ++mismatches;
      if (looksReady()) ++readyFrames;
    }
  };
  watch(5.0);
  parts.battle->btnLookEnemyCard->Click();
  watch(4.0);
  parts.battle->btnLookEnemyCard->Click();
  watch(4.0);
  ASSERT_TRUE(PressEndOfTurn());
  watch(30.0);
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(readyFrames, 60);
}

}  // namespace
}  // namespace game::testing

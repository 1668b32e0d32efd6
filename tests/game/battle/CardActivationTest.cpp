// What cards do when played: the action arithmetic, uses and returns, countdowns, the ability
// repeat, and binding actions by name.
#include "game/battle/BattleFixture.h"
#include "game/battle/CardActions.h"
#include "game/content/CardVocabulary.h"
#include "game/scenes/BattleTemplates.h"

namespace game::testing {
namespace {

using CardActivation = BattleFixture;

// Keeps the pool's order, which the comparisons below rely on: {6, 1} and {1, 6} are different
// results.
std::vector<int> DiceValues(Dicey& pool) {
  std::vector<int> v;
  for (auto* d : pool.Dice()) v.push_back(d->numberDicey);
  return v;
}

TEST_F(CardActivation, ValueChangersAndDiceGivers) {
  Open("Knight", "Orc Warlord", {"Sword"}, 2.5);
  ActivationCards* card = Activation("Card_0");
  ASSERT_NE(card, nullptr);
  struct Flip { int in, out; };
  // A flip gives 7 minus the value, so 2 becomes 5. Values off the die, 0 and 7, stay as they are.
  for (Flip f : {Flip{2, 5}, Flip{1, 6}, Flip{6, 1}, Flip{0, 0}, Flip{7, 7}}) {
    card->numberDice = f.in;
    card->DiceFlip();
    EXPECT_EQ(card->numberDice, f.out) << f.in;
  }
  struct Give { void (ActivationCards::*action)(bool); int n; std::vector<int> dice; };
  // At the edge of the die the change is split over two dice: 6 plus one returns 6 and 1, and 1
  // minus one returns 1 and 1. Inside the range a single changed die comes back, so 3 gives 4.
  // Lowering a 1 with DiceyLowerReturn returns nothing.
  const Give gives[] = {
      {&ActivationCards::DiceyPlusOneAndReturn, 6, {6, 1}},
      {&ActivationCards::DiceyPlusOneAndReturn, 3, {4}},
      {&ActivationCards::DiceMinusOneAndReturn, 1, {1, 1}},
      {&ActivationCards::DiceMinusOneAndReturn, 5, {4}},
      {&ActivationCards::DiceyDublicate, 3, {3, 3}},
      {&ActivationCards::DiceyLowerReturn, 1, {}},
      {&ActivationCards::DiceyFixedReturn, 5, {5}},
  };
  for (const Give& g : gives) {
    // The pool must be empty before each action, or dice from the roll and from earlier rows would
    // be counted too.
    parts.dicey->ClearDicey();
    card->numberDice = g.n;
    (card->*g.action)(true);
    EXPECT_EQ(DiceValues(*parts.dicey), g.dice) << "n = " << g.n;
  }
}

TEST_F(CardActivation, DiceCutSplitsSmallerFirst) {
  Open("Knight", "Orc Warlord", {"Sword"}, 2.5);
  ActivationCards* card = Activation("Card_0");
  // The range runs one past the die at both ends. How a value is split is left open, as 5 may
  // become 1 and 4 or 2 and 3, so each value is tried eight times.
  for (int n = 0; n <= 7; ++n) {
    for (int round = 0; round < 8; ++round) {
      parts.dicey->ClearDicey();
      card->numberDice = n;
      card->DiceCut();
      const auto dice = DiceValues(*parts.dicey);
      if (n < 1 || n > 6) {
        EXPECT_TRUE(dice.empty());
        continue;
      }
      ASSERT_EQ(dice.size(), 2u) << n;
      EXPECT_LE(dice[0], dice[1]);
      // A 1 cannot be divided into two faces, so it gives 1 and 1, the same as a 2. From 3 up the
      // two dice add up to the original value.
      EXPECT_EQ(dice[0] + dice[1], n <= 2 ? 2 : n);
    }
  }
}

TEST_F(CardActivation, HealthAndMoneyActions) {
  Open("Knight", "Orc Warlord", {"Sword"}, 2.5);
  ActivationCards* card = Activation("Card_0");
  auto& hero = records.dataHero;
  struct Reduce { int hp, after; };
  // Health is halved and rounded up: 7 leaves 4, 8 leaves 4, and 2 leaves 1.
  for (Reduce r : {Reduce{7, 4}, Reduce{8, 4}, Reduce{2, 1}}) {
    hero.HP = r.hp;
    card->EffectReduceHealth();
    EXPECT_EQ(hero.HP, r.after) << r.hp;
  }
  // The double hit depends on the share of maximum health. With 20 as the maximum, 5 is a quarter
  // and the die of 3 deals 6, while at 6 health it deals 3.
  hero.maxHP = 20;
  struct Low { int hp; int hits; };
  for (Low l : {Low{5, 2}, Low{6, 1}}) {
    hero.HP = l.hp;
    const int enemyHp = records.dataEnemy._hp;
    card->numberDice = 3;
    card->EffectDamageLowHp();
    EXPECT_EQ(enemyHp - records.dataEnemy._hp, 3 * l.hits) << "hero HP " << l.hp;
  }
  hero.Money = 3;
  // The die is worth more than the hero owns, and his money stops at 0 instead of going to -2.
  card->numberDice = 5;
  card->EffectStealMoney();
  EXPECT_EQ(hero.Money, 0);
  // Rounding up would leave a hero with 1 health at 1 for good. The action takes that last point
  // instead, and the battle is lost on the spot.
  hero.HP = 1;
  card->EffectReduceHealth();
  EXPECT_EQ(hero.HP, 0);
  EXPECT_TRUE(parts.battle->Panel_EndBattle_EnemyWin->ActiveSelf());
}

TEST_F(CardActivation, ThornJoinsTheNextHitAndIsUsedUp) {
  Open("Knight", "Orc Warlord", {"Sword"}, 2.5);
  ActivationCards* card = Activation("Card_0");
  parts.effects->Effect_Thorn(2, true);
  const int hp = records.dataEnemy._hp;
  card->numberDice = 3;
  card->DiceyDemage(true);
  // The die's 3 and the thorn's 2 land as one hit of 5, and the thorn is gone afterwards.
  EXPECT_EQ(records.dataEnemy._hp, hp - 5);
  EXPECT_FALSE(parts.effects->Has(EffectKind::Thorn, true));
}

TEST_F(CardActivation, ACardWithOneReturnComesBackOnceThenIsRemoved) {
  Open("Knight", "Orc Warlord", {"Dagger", "Wooden Shield"}, 2.5);
  // Held as a Ref so that the test can tell a card that came back from one that was destroyed.
  engine::Ref<engine::Node> dagger = TableCard("Card_0");
  const int hp = records.dataEnemy._hp;
  ASSERT_TRUE(DropOn(*Die(2), *dagger->GetComponent<ActivationCards>()));
  Run(2.0);
  ASSERT_TRUE(dagger);
  // After its first use the card goes back to its container and to the place it was dealt to, the
  // first of a two-card hand.
  EXPECT_EQ(dagger->Parent(), parts.cards->_container.Get());
  EXPECT_EQ(dagger->transform.position, layout::kPosCards[2]);
  ASSERT_TRUE(DropOn(*Die(3), *dagger->GetComponent<ActivationCards>()));
  Run(2.0);
  EXPECT_FALSE(dagger);
  // Both plays together deal 2 + 3 = 5.
  EXPECT_EQ(records.dataEnemy._hp, hp - 5);
  EXPECT_TRUE(parts.battle->btnEndOfTurn->IsInteractable());
}

TEST_F(CardActivation, ACountdownFiresOnceAndRestarts) {
  Open("Knight", "Lich King", {"Hourglass"}, 2.5);
  ActivationCards* hourglass = Activation("Card_0");
  ASSERT_TRUE(hourglass && hourglass->assetCounter);
  EXPECT_EQ(hourglass->assetCounter->countEffect(), 10);
  EXPECT_TRUE(prefs.HasKey("Lich King (AssetEnemy)"));
  // A die of 5 steps the counter 3, 2, 1, 0. It fires at zero and restarts at 10, and the two
  // steps left over are lost: the counter shows 10, not 8.
  hourglass->assetCounter->SetCountEffect(3);
  const int hp = records.dataEnemy._hp;
  ASSERT_TRUE(DropOn(*Die(5), *hourglass));
  Run(3.0);
  EXPECT_EQ(records.dataEnemy._hp, hp - 15) << "fired once after three steps";
  EXPECT_EQ(hourglass->assetCounter->countEffect(), 10);
  EXPECT_EQ(hourglass->textCounter->text, "10");

  // The same card is still on the table after firing. From 6 a die of 2 leaves 4, so nothing
  // fires.
  hourglass->assetCounter->SetCountEffect(6);
  ASSERT_TRUE(DropOn(*Die(2), *hourglass));
  Run(3.0);
  EXPECT_EQ(hourglass->assetCounter->countEffect(), 4) << "not yet at zero: keeps counting";
}

TEST_F(CardActivation, OneAbilityChargeMakesALimitedCardFireTwice) {
  Open("Knight", "Orc Warlord", {"Sword", "Mirror"}, 2.5);
  // The charge and its switch are set by hand, as if the hero had already used his ability.
  records.dataHero.countAbility = 1;
  records.dataHero.activAbility = true;
  engine::Ref<engine::Node> mirror = TableCard("Card_1");
  ASSERT_TRUE(DropOn(*Die(3), *mirror->GetComponent<ActivationCards>()));
  // The Mirror is played first, so the charge has to survive it for the Sword to find.
  Run(2.5);
  EXPECT_EQ(records.dataHero.countAbility, 1) << "an unlimited card never uses a charge";

  engine::Ref<engine::Node> sword = TableCard("Card_0");
  const int hp = records.dataEnemy._hp;
  ASSERT_TRUE(DropOn(*Die(4), *sword->GetComponent<ActivationCards>()));
  // The wait is longer because the card acts twice, for 4 + 4 = 8 damage. The charge and the
  // switch are cleared with it.
  Run(5.0);
  EXPECT_EQ(records.dataEnemy._hp, hp - 8);
  EXPECT_EQ(records.dataHero.countAbility, 0);
  EXPECT_FALSE(records.dataHero.activAbility);
  EXPECT_FALSE(sword) << "its single use is spent after the repeat";
}

TEST_F(CardActivation, EveryVocabularyNameIsBoundWithItsArguments) {
  const auto& registry = CardActionRegistry();
  for (const auto& entry : CardVocabulary()) {
    const auto* signature = registry.Signature(std::string(entry.name));
    // Signature returns null for a name it does not know, so this must stop the test before the
    // pointer is read.
    ASSERT_NE(signature, nullptr) << entry.name;
    ASSERT_EQ(signature->size(), entry.argument ? 1u : 0u) << entry.name;
  }
}

TEST_F(CardActivation, ABadActionListFailsWhenTheTemplateIsBuiltNamingTheCard) {
  Prepare("Knight", "Rat");
  // Build is not called in this test, so the environment that the prefab needs is put together
  // here.
  env = std::make_shared<BattleEnvironment>(BattleEnvironment{records, content, random, prefs, localization, audio, folder});
  struct Case { CardAction action; const char* fragment; };
  // The three ways a list can be wrong: an argument of the wrong type, as the number 1 is not
  // taken for a bool, a missing argument, and an unknown name.
  const Case cases[] = {
      {{"DiceyDemage", {1}}, "must be bool"},
      {{"DiceyDemage", {}}, "takes 1 argument"},
      {{"Explode", {}}, "unknown action"},
  };
  for (const Case& c : cases) {
    CardTemplate pattern;
    pattern.name = "Broken Blade";
    // This list is valid, which leaves the action under test as the only possible cause of the
    // error.
    pattern.LimitationEvent = {{"Start_AllEvents", {}}};
    pattern.EventCard = {c.action};
    try {
      // The error has to come from building the card, before any die is dropped on it.
      MakeCardPrefab(env, pattern, true, 1, "Card");
      ADD_FAILURE() << c.action.name;
    } catch (const CardBindingError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Broken Blade"), std::string::npos) << message;
      EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
  }
}

TEST_F(CardActivation, SlotRuleTextsOnTheCards) {
  // The three start from the defaults, which read as any. The even card sets only its minimum, so
  // the 6 in its text comes from the default maximum.
  CardTemplate any, even, range;
  even.typeCell = TypeCell::Even;
  even.minDicey = 2;
  range.minDicey = 2;
  range.maxDicey = 5;
  EXPECT_EQ(SlotRuleText(any), "any");
  EXPECT_EQ(SlotRuleText(even), "2-6 even");
  EXPECT_EQ(SlotRuleText(range), "2-5");
}

}  // namespace
}  // namespace game::testing

// The Sharper's combination card in a real battle window: the cells' needs from the first two
// dice, the tiers' offers, casting by button and by the fourth die, the remembered first die and
// every spell action's effect.
#include "engine/ui/Animator.h"
#include "game/battle/BattleFixture.h"
#include "game/specials/CombinationCard.h"
#include "game/specials/CombinationCell.h"

namespace game::testing {
namespace {

struct CombinationCardTest : BattleFixture {
  CombinationCard* Card() const {
    engine::Node* node = parts.cards->ObjDefaultCards();
    return node ? node->GetComponent<CombinationCard>() : nullptr;
  }
  // Opens a battle of the Sharper with an empty dice tray and returns the combination card.
  CombinationCard* OpenSharper(const char* enemy = "Orc Warlord") {
    Open("Sharper", enemy, {}, 2.5);
    parts.dicey->ClearDicey();
    return Card();
  }
  // Drops a fresh die of `value` on the card; true when a cell took it.
  bool Put(CombinationCard& card, int value) {
    DragDropForBattle* die = Die(value);
    if (!die) return false;
    BattlePointer pointer{0, {}, {40.f, 60.f}, die->node()};
    engine::Ref<engine::Node> before = die->node()->Parent();
    die->OnBeginDrag(pointer);
    card.combinationCell->OnDrop(pointer);
    const bool taken = die->node()->Parent() != before.Get();
    die->OnEndDrag(pointer);
    return taken;
  }
  std::vector<int> PoolValues() const {
    std::vector<int> v;
    for (auto* d : parts.dicey->Dice()) v.push_back(d->numberDicey);
    return v;
  }
  int Effect(EffectKind kind, bool hero) { return content.Effect(kind, hero).countEffect(); }
};

TEST_F(CombinationCardTest, TheSharpersDefaultCardIsTheCombinationCard) {
  CombinationCard* card = OpenSharper();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->node()->Name(), ActivationCards::kDefaultCardName);
  EXPECT_EQ(card->fixedValues, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(card->CountActivCell(), 0);
  EXPECT_TRUE(card->objStandartDescription->ActiveSelf());
  EXPECT_FALSE(card->btnActivation->interactable);
  EXPECT_FLOAT_EQ(card->btnActivation->alpha, 0.f);
  // The Knight keeps an ordinary default card.
  rt.LoadSceneNow("Work");
  Open("Knight", "Rat", {}, 0.5);
  EXPECT_EQ(Card(), nullptr);
}

TEST_F(CombinationCardTest, TheFirstTwoDiceSetTheNeedsOfTheOtherCells) {
  struct Case { int a, b, pattern, need2, need3; const char* offer; };
  const Case cases[] = {
      {4, 3, 1, 4, 5, "Combination_1_Spell_2"},  // even, odd: b + 1 and b + 2
      {2, 5, 1, 6, 1, "Combination_1_Spell_2"},  // b = 5 wraps to 6 and 1
      {5, 5, 2, 5, 5, "Combination_1_Spell_3"},  // equal dice need more of the same
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
    rt.LoadSceneNow("Work");
    prefs.DeleteAll();
    CombinationCard* card = OpenSharper();
    ASSERT_TRUE(Put(*card, c.a));
    EXPECT_EQ(card->OfferedTier(), 0);
    ASSERT_TRUE(Put(*card, c.b));
    EXPECT_EQ(card->PatternIndex(), c.pattern);
    EXPECT_EQ(card->fixedValues, (std::array<int, 4>{c.a, c.b, c.need2, c.need3}));
    EXPECT_EQ(card->OfferedTier(), 1);
    EXPECT_EQ(card->OfferedSpell(), c.offer);
    EXPECT_TRUE(card->btnActivation->interactable);
    EXPECT_FALSE(card->objStandartDescription->ActiveSelf());
    Run(1.0);
    EXPECT_FLOAT_EQ(card->btnActivation->alpha, 1.f);
    EXPECT_FLOAT_EQ(card->imageFixedCells[2]->color.a, CombinationCard::kHintAlpha);
    EXPECT_EQ(card->imageFixedCells[2]->sprite, "dice_" + std::to_string(c.need2));
  }
}

TEST_F(CombinationCardTest, RandomNeedsComeFromTheAuthoredValueSets) {
  for (int round = 0; round < 12; ++round) {
    rt.LoadSceneNow("Work");
    prefs.DeleteAll();
    CombinationCard* card = OpenSharper();
    ASSERT_TRUE(Put(*card, 1));  // odd, even: one odd need and one even need
    ASSERT_TRUE(Put(*card, 2));
    EXPECT_EQ(card->fixedValues[2] % 2, 1);
    EXPECT_EQ(card->fixedValues[3] % 2, 0);
    EXPECT_EQ(card->OfferedSpell(), "Combination_1_Spell_1");
    rt.LoadSceneNow("Work");
    prefs.DeleteAll();
    card = OpenSharper();
    ASSERT_TRUE(Put(*card, 2));  // two different even dice: two odd needs, description 4
    ASSERT_TRUE(Put(*card, 4));
    EXPECT_EQ(card->fixedValues[2] % 2, 1);
    EXPECT_EQ(card->fixedValues[3] % 2, 1);
    EXPECT_TRUE(card->description_En_1[4]->ActiveSelf());
  }
}

TEST_F(CombinationCardTest, EqualDiceOfferTheThirdSpellOfEveryTier) {
  CombinationCard* card = OpenSharper();
  ASSERT_TRUE(Put(*card, 5));
  ASSERT_TRUE(Put(*card, 5));
  EXPECT_EQ(card->PatternSpell(1), "Combination_1_Spell_3");
  EXPECT_EQ(card->PatternSpell(2), "Combination_2_Spell_3");
  EXPECT_EQ(card->PatternSpell(3), "Combination_3_Spell_3");
  EXPECT_TRUE(card->description_En_1[2]->ActiveSelf());
  ASSERT_TRUE(Put(*card, 5));
  EXPECT_EQ(card->OfferedTier(), 2);
  EXPECT_EQ(card->OfferedSpell(), "Combination_2_Spell_3");
  EXPECT_FALSE(card->description_En_1[2]->ActiveSelf());
  EXPECT_TRUE(card->description_En_2[2]->ActiveSelf());
}

TEST_F(CombinationCardTest, TwoOddDiceOfferTwoEvenDice) {
  CombinationCard* card = OpenSharper();
  ASSERT_TRUE(Put(*card, 1));
  ASSERT_TRUE(Put(*card, 3));
  EXPECT_EQ(card->PatternIndex(), 0);
  EXPECT_EQ(card->OfferedSpell(), "Combination_1_Spell_4");
  EXPECT_TRUE(card->description_En_1[3]->ActiveSelf());
  for (int round = 0; round < 6; ++round) {
    parts.dicey->ClearDicey();
    card->Combination_1_Spell_4();
    const auto dice = PoolValues();
    ASSERT_EQ(dice.size(), 2u);
    for (int v : dice) EXPECT_EQ(v % 2, 0) << v;
  }
}

TEST_F(CombinationCardTest, AThirdDieFittingOnlyCellThreeGoesThere) {
  CombinationCard* card = OpenSharper();
  ASSERT_TRUE(Put(*card, 4));
  ASSERT_TRUE(Put(*card, 3));  // cell 2 needs 4, cell 3 needs 5
  EXPECT_FALSE(Put(*card, 2));  // fits neither: refused, still in the pool
  EXPECT_EQ(PoolValues(), std::vector<int>{2});
  ASSERT_TRUE(Put(*card, 5));
  EXPECT_FALSE(card->CellFilled(2));
  EXPECT_EQ(card->DieOnCell(3), 5);
  EXPECT_EQ(card->OfferedTier(), 2);
  EXPECT_EQ(card->OfferedSpell(), "Combination_2_Spell_2");
}

TEST_F(CombinationCardTest, TheFourthDieCastsTheTopTierAtOnce) {
  CombinationCard* card = OpenSharper();
  const int hp = records.dataEnemy._hp;
  ASSERT_TRUE(Put(*card, 5));
  ASSERT_TRUE(Put(*card, 5));
  ASSERT_TRUE(Put(*card, 5));
  ASSERT_TRUE(Put(*card, 5));
  EXPECT_TRUE(card->Casting());
  EXPECT_FALSE(card->combinationCell->Enabled());
  EXPECT_FALSE(card->btnActivation->interactable);
  EXPECT_FALSE(prefs.HasKey(CombinationCard::kSaveKey));
  EXPECT_TRUE(card->animCells[0]->IsInState(CombinationCard::kStopState));
  parts.dicey->ClearDicey();
  engine::Ref<engine::Node> node = card->node();
  Run(5.0);
  EXPECT_EQ(records.dataEnemy._hp, hp - 20);  // Combination_3_Spell_3: a hit of 20 ...
  EXPECT_EQ(parts.dicey->Dice().size(), 2u);  // ... and two dice back
  EXPECT_FALSE(node);                          // the default card is used up
}

TEST_F(CombinationCardTest, CastingByButtonRunsTheOfferThroughTheCardsActivation) {
  CombinationCard* card = OpenSharper();
  ASSERT_TRUE(Put(*card, 6));
  ASSERT_TRUE(Put(*card, 5));
  card->BtnActivation();
  EXPECT_TRUE(card->Casting());
  EXPECT_FALSE(prefs.HasKey(CombinationCard::kSaveKey));
  EXPECT_FALSE(parts.battle->btnEndOfTurn->interactable);  // no end of turn while it flies
  Run(1.0);
  EXPECT_EQ(Effect(EffectKind::Poison, false), 0);
  Run(4.0);
  EXPECT_EQ(Effect(EffectKind::Poison, false), 4);
  EXPECT_TRUE(parts.battle->btnEndOfTurn->interactable);
  // A second press does nothing.
  EXPECT_EQ(parts.cards->ObjDefaultCards(), nullptr);
}

TEST_F(CombinationCardTest, TheFirstDieIsRememberedIntoTheNextTurn) {
  CombinationCard* card = OpenSharper("Rat");
  ASSERT_TRUE(Put(*card, 4));
  EXPECT_EQ(prefs.GetInt(CombinationCard::kSaveKey), 4);
  Run(1.5);  // the End-of-turn control wakes 3.5 s after the opening
  ASSERT_TRUE(PlayEnemyTurn());
  Run(1.0);
  card = Card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->fixedValues[0], 4);
  EXPECT_TRUE(card->CellFilled(0));
  EXPECT_EQ(card->imageFixedCells[0]->color, engine::Color::White());
  EXPECT_EQ(card->imageFixedCells[0]->sprite, "dice_4");
  EXPECT_EQ(card->CountActivCell(), 1);
  parts.dicey->ClearDicey();
  ASSERT_TRUE(Put(*card, 3));  // goes to cell 1 and fixes the pattern with the remembered 4
  EXPECT_EQ(card->DieOnCell(1), 3);
  EXPECT_EQ(card->fixedValues, (std::array<int, 4>{4, 3, 4, 5}));
  EXPECT_EQ(card->OfferedTier(), 1);
  // Casting forgets the remembered die: the next turn's card starts empty.
  card->BtnActivation();
  EXPECT_FALSE(prefs.HasKey(CombinationCard::kSaveKey));
  Run(4.0);
  ASSERT_TRUE(PlayEnemyTurn());
  Run(1.0);
  card = Card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->CountActivCell(), 0);
  EXPECT_EQ(card->fixedValues[0], 0);
}

TEST_F(CombinationCardTest, SpellActions) {
  CombinationCard* card = OpenSharper();
  auto& hero = records.dataHero;
  card->Combination_1_Spell_1();
  EXPECT_EQ(Effect(EffectKind::Fire, false), 3);
  card->Combination_1_Spell_2();
  EXPECT_EQ(Effect(EffectKind::Poison, false), 4);
  card->Combination_1_Spell_3();
  EXPECT_EQ(Effect(EffectKind::Freeze, false), 3);
  hero.HP = 5;
  card->Combination_2_Spell_1();
  EXPECT_EQ(hero.HP, 15);
  card->Combination_2_Spell_2();
  EXPECT_EQ(Effect(EffectKind::Defense, true), 12);
  hero.HP = hero.maxHP - 2;
  card->Combination_2_Spell_3();
  EXPECT_EQ(hero.HP, hero.maxHP);  // healing is capped
  EXPECT_EQ(Effect(EffectKind::Dodges, true), 1);
  card->Combination_3_Spell_2();
  EXPECT_GE(Effect(EffectKind::FixedSpawnDice, true), 1);
  EXPECT_LE(Effect(EffectKind::FixedSpawnDice, true), 6);
}

TEST_F(CombinationCardTest, TheBigHitIsDoubleOnlyAtTheDefinitionsHealth) {
  CombinationCard* card = OpenSharper("Orc Warlord");
  auto& enemy = records.dataEnemy;
  ASSERT_EQ(enemy._hp, 28);
  card->Combination_3_Spell_1();
  EXPECT_EQ(enemy._hp, 6);  // 22 at full health
  // An episode rule raised the enemy above its definition: full health, but the hit is 11.
  rt.LoadSceneNow("Work");
  Prepare("Sharper", "Orc Warlord");
  records.dataEnemy._hp = 33;
  Build();
  parts.window->SetActive(true);
  Run(2.5);
  card = Card();
  ASSERT_NE(card, nullptr);
  ASSERT_EQ(parts.uiCounter->maxHP_Enemy, 33);
  card->Combination_3_Spell_1();
  EXPECT_EQ(records.dataEnemy._hp, 22);
}

}  // namespace
}  // namespace game::testing

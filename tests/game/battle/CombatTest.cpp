// Health, abilities, effects and the enemy's turn wired into a real battle window: what the
// player sees (bars, icons, marks, visuals) follows the rules, and the enemy plays by its search.
#include <algorithm>

#include "game/battle/BattleFixture.h"
#include "game/battle/DiceEffects.h"
#include "game/battle/HitVisualEffectManager.h"
#include "engine/ui/Animator.h"
#include "game/battle/TakeDataEffects.h"
#include "game/battle/ApplyEffectForCards.h"

namespace game::testing {
namespace {

using Combat = BattleFixture;
using Visual = rules::HitVisualEffectType;

// Counts how often a visual has been shown. Without a manager it gives 0, so tests compare a value
// from before with one from after.
std::uint32_t Shown(Visual type) {
  auto* manager = HitVisualEffectManager::Instance();
  return manager ? manager->shown[static_cast<std::size_t>(type)] : 0u;
}

TEST_F(Combat, DefenceSoaksHitsAndItsIconShowsWhatIsLeft) {
  struct Case { int hit; int hpLost; bool defenceLeft; int left; };
  // Against a defence of 5, a hit of 5 uses it up without loss of health, a hit of 3 leaves 2, and
  // a hit of 8 lets 3 through.
  for (Case c : {Case{5, 0, false, 0}, Case{3, 0, true, 2}, Case{8, 3, false, 0}}) {
    SCOPED_TRACE(c.hit);
    rt.LoadSceneNow("Work");
    Open("Knight", "Rat", {}, 0.5);
    const int hp = records.dataHero.HP;
    parts.effects->Effect_Defense(5, true);
    // The icon needs this time to arrive at its place before its position is compared.
    Run(2.0);
    engine::Ref<engine::Node> icon = parts.effects->Folder(true)->Icon(EffectKind::Defense);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->transform.position, layout::kHeroEffects[0]) << "the first free place";
    parts.uiCounter->UpdateHP_Hero(c.hit, true);
    EXPECT_EQ(records.dataHero.HP, hp - c.hpLost);
    EXPECT_EQ(parts.effects->Has(EffectKind::Defense, true), c.defenceLeft);
    EXPECT_EQ(parts.battle->node()->GetComponent<engine::Animator>()->CurrentState(), "Battle_Mov")
        << "the hero side shakes even when the defence took it all";
    if (c.defenceLeft) {
      EXPECT_EQ(icon->Find("Count")->GetComponent<engine::Text>()->text, std::to_string(c.left));
    } else {
      // The place is free as soon as the defence is used up, while the icon itself is still
      // fading. A new effect can therefore take the place before the old icon is gone.
      EXPECT_FALSE(parts.effects->Folder(true)->IsPlaceTaken(0));
      Run(1.2);
      EXPECT_FALSE(icon) << "the icon faded out and is gone";
    }
  }
}

TEST_F(Combat, ADodgedEnemyHitStillChargesTheAbilityBarWithThorn) {
  Open("Knight", "Rat", {}, 0.5);
  parts.effects->Effect_Dodges(1, true);
  parts.effects->Effect_Thorn(2, false);
  const int hp = records.dataHero.HP;
  const auto dodgeVisuals = Shown(Visual::Dodges);
  // The enemy's 9 and its thorn of 2 make 11. That total is returned and charges the bar although
  // the dodge keeps the hero's health unchanged. The dodge and the thorn are both spent on this
  // one hit.
  EXPECT_EQ(parts.uiCounter->CardHit(9, false), 11);
  EXPECT_EQ(records.dataHero.HP, hp);
  EXPECT_FALSE(parts.effects->Has(EffectKind::Dodges, true));
  EXPECT_FALSE(parts.effects->Has(EffectKind::Thorn, false));
  EXPECT_EQ(Shown(Visual::Dodges), dodgeVisuals + 1);
  EXPECT_EQ(parts.uiCounter->valueAbility, 11);
  EXPECT_TRUE(parts.uiCounter->activAbility) << "11 of maxHP 30 fills the bar";
}

TEST_F(Combat, TheAbilityBarFillsOnTheEleventhPointAtMaxHpThirtyAndShowsItsMarker) {
  Open("Knight", "Rat", {}, 0.5);
  ASSERT_EQ(records.dataHero.maxHP, 30);
  // Ten points, a third of the maximum health, are not enough. The eleventh fills the bar and
  // moves the fill's edge from below zero to exactly 0.
  for (int point = 1; point <= 10; ++point) parts.uiCounter->BarAdility(1);
  EXPECT_FALSE(parts.uiCounter->activAbility);
  EXPECT_LT(parts.uiCounter->AbilityFillEdge(), 0.f);
  parts.uiCounter->BarAdility(1);
  EXPECT_TRUE(parts.uiCounter->activAbility);
  EXPECT_EQ(parts.uiCounter->AbilityFillEdge(), 0.f);
  EXPECT_TRUE(parts.uiCounter->pacticle->ActiveSelf());
  // The ability music rises over time, so its volume is read after a second. Using the ability
  // sets it to 0 at once.
  Run(1.0);
  EXPECT_FLOAT_EQ(parts.uiCounter->AbilityMusicVolume(), UICounter::kAbilityMusicVolume);
  parts.uiCounter->StartAdility();
  EXPECT_EQ(records.dataHero.countAbility, 1) << "the Knight stores a charge";
  EXPECT_FALSE(parts.uiCounter->activAbility);
  EXPECT_EQ(parts.uiCounter->valueAbility, 0);
  EXPECT_EQ(parts.uiCounter->AbilityMusicVolume(), 0.f);
}

TEST_F(Combat, SharperAbilityMakesEveryDieOneValueUnderTheSameNames) {
  Open("Sharper", "Rat", {}, 3.0);
  parts.dicey->ClearDicey();
  Run(0.1);
  // No dice: the charge is still spent.
  parts.uiCounter->BarAdility(100);
  parts.uiCounter->StartAdility();
  EXPECT_FALSE(parts.uiCounter->activAbility);
  EXPECT_TRUE(parts.dicey->Dice().empty());

  for (int v : {1, 3, 6}) Die(v);
  Run(2.0);
  // One die is set burning so that the later check has a mark to lose. Without it, dice that kept
  // their marks would go unnoticed.
  parts.dicey->Dice()[0]->Fire->SetActive(true);
  std::vector<std::string> names;
  for (auto* d : parts.dicey->Dice()) names.push_back(d->node()->Name());
  parts.uiCounter->BarAdility(100);
  parts.uiCounter->StartAdility();
  // The pool is read again because the ability replaces the dice, so pointers taken before it must
  // not be used. The names are sorted on both sides, as their order is not part of the rule.
  auto dice = parts.dicey->Dice();
  ASSERT_EQ(dice.size(), 3u);
  std::vector<std::string> after;
  for (auto* d : dice) {
    after.push_back(d->node()->Name());
    EXPECT_EQ(d->numberDicey, dice[0]->numberDicey);
    EXPECT_FALSE(DragDropForBattle::MarkOn(d->Fire)) << "new dice carry no marks";
  }
  std::sort(names.begin(), names.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, names);
  Run(1.5);
  // The old dice stay in the tree for a while after the swap, so the children are counted only
  // after 1.5 s.
  EXPECT_EQ(parts.battle->node()->Find("Dicey")->ChildCount(), 3u) << "the old dice are gone";
}

TEST_F(Combat, EnchantressAbilityFillsOnlyTheFreeSlots) {
  Open("Enchantress", "Rat", {}, 3.0);
  parts.dicey->ClearDicey();
  // Five of the six slots are taken, so the ability can add only one die.
  for (int i = 0; i < 5; ++i) Die(2);
  parts.uiCounter->BarAdility(100);
  parts.uiCounter->StartAdility();
  EXPECT_EQ(parts.dicey->Dice().size(), 6u);
}

TEST_F(Combat, PoisonTicksOnBothSidesAndCanKillTheHeroWithoutAHitVisual) {
  Open("Knight", "Goblin");
  parts.effects->Effect_Poison(2, false);
  parts.effects->Effect_Poison(3, true);
  // Health equals the poison, so the hero's next tick brings him to exactly 0.
  records.dataHero.HP = 3;
  const int enemyHp = records.dataEnemy._hp;
  // The defence and the dodges are there to be ignored: poison goes past both.
  parts.effects->Effect_Defense(10, false);
  parts.effects->Effect_Dodges(3, true);
  const auto hits = Shown(Visual::FromEnemyHit);
  ASSERT_TRUE(PressEndOfTurn());
  EXPECT_EQ(records.dataEnemy._hp, enemyHp - 2) << "defence does not help against poison";
  // Keep the enemy from hitting: its cards see no dice.
  parts.dicey->ClearDicey();
  Run(0.5);
  // The second clearing removes dice that arrived in the half second since the first.
  parts.dicey->ClearDicey();
  // The battle ends when the turn comes back to the hero and his poison ticks. The count of enemy
  // hit visuals must not have moved, which shows that poison was the cause.
  ASSERT_TRUE(rt.RunUntil([&] { return parts.battle->Ended(); }, 20.0));
  EXPECT_EQ(records.dataHero.HP, 0);
  EXPECT_TRUE(parts.battle->Panel_EndBattle_EnemyWin->ActiveSelf());
  EXPECT_EQ(Shown(Visual::FromEnemyHit), hits);
}

TEST_F(Combat, FreezeTakesTheDiceInTheFreezeOrderAndKeepsTheirFaces) {
  struct Case { int freeze; std::vector<int> frozenFaces; };
  // Dice are not taken strictly from the highest down: the fourth to freeze is the 2, and the 3 is
  // passed over.
  for (Case c : {Case{2, {6, 5}}, Case{4, {6, 5, 4, 2}}}) {
    SCOPED_TRACE(c.freeze);
    rt.LoadSceneNow("Work");
    Open("Knight", "Rat", {}, 2.5);
    parts.dicey->ClearDicey();
    Run(0.1);
    for (int v : {6, 5, 4, 3, 2, 1}) Die(v);
    parts.effects->Effect_Freeze(c.freeze, true);
    parts.dicey->diceEffects->Effect_Freeze(true);
    std::vector<int> frozen;
    for (auto* d : parts.dicey->Dice())
      if (DragDropForBattle::MarkOn(d->Freeze)) {
        // A frozen die counts as 1 but still shows its old face, so the face is read from the last
        // character of the sprite's name: '5' - '0' gives 5.
        EXPECT_EQ(d->numberDicey, 1);
        const std::string face = d->node()->GetComponent<engine::Image>()->sprite;
        frozen.push_back(face.back() - '0');
      }
    // Sorted from high to low, so the result does not depend on the order of the dice in the pool.
    std::sort(frozen.rbegin(), frozen.rend());
    EXPECT_EQ(frozen, c.frozenFaces);
    EXPECT_FALSE(parts.effects->Has(EffectKind::Freeze, true));
  }
}

TEST_F(Combat, FireAndBlindAreCappedByTheDiceCount) {
  Open("Knight", "Rat", {}, 2.5);
  parts.dicey->ClearDicey();
  Run(0.1);
  for (int v : {2, 3, 4}) Die(v);
  // Five fires meet three dice. All three burn, and the two left over are dropped together with
  // the effect and its icon.
  parts.effects->Effect_Fire(5, true);
  parts.dicey->diceEffects->Effect_Fire(true);
  for (auto* d : parts.dicey->Dice()) EXPECT_TRUE(DragDropForBattle::MarkOn(d->Fire));
  EXPECT_FALSE(parts.effects->Has(EffectKind::Fire, true));
  EXPECT_FALSE(parts.effects->Folder(true)->Has(EffectKind::Fire));
}

TEST_F(Combat, WeakenTenOnSixCardsWeakensEachCardToItsOwnValue) {
  Open("Knight", "Rat", {"Sword", "Dagger", "Wooden Shield", "Healing Potion", "Chisel", "Lucky Coin"}, 2.5);
  ASSERT_EQ(parts.cards->HeroCards.size(), 6u);
  parts.effects->Effect_Weaken(10, true);
  // Called on cards already on the table, unlike the test that weakens a hand as it is dealt. Ten
  // for six cards leaves nothing over, and each card keeps one single value.
  parts.cards->EffectWeaken(parts.cards->HeroCards, true);
  for (const auto& card : parts.cards->HeroCards) {
    auto* a = card->GetComponent<ActivationCards>();
    EXPECT_EQ(a->minDicey, a->maxDicey);
    EXPECT_TRUE(a->applyEffect->IsWeakened());
  }
  EXPECT_FALSE(parts.effects->Has(EffectKind::Weaken, true));
}

TEST_F(Combat, AWonBattleClearsLockAndIconsButKeepsAPendingFixedSpawn) {
  Open("Knight", "Rat");
  parts.effects->Effect_Lock(2, false);
  parts.effects->Effect_Poison(2, true);
  // This effect is the exception: the closing battle clears the lock, the poison and their icons,
  // but the fixed value of 3 must still be there afterwards.
  parts.effects->Event_FixedSpawnDice(3, true);
  Run(1.0);
  parts.uiCounter->UpdateHP_Enemy(100, true);
  EXPECT_GT(Shown(Visual::KnightHit), 0u);
  ASSERT_TRUE(parts.battle->Btn_Take_Prize->Click());
  Run(1.5);
  EXPECT_FALSE(parts.effects->Has(EffectKind::Lock, false));
  EXPECT_FALSE(parts.effects->Has(EffectKind::Poison, true));
  EXPECT_FALSE(parts.effects->Folder(false)->Icon(EffectKind::Lock));
  EXPECT_EQ(parts.effects->Count(EffectKind::FixedSpawnDice, true), 3);
}

TEST_F(Combat, TappingAnIconShowsTheEffectsDescriptionFor4Seconds) {
  Open("Knight", "Rat", {}, 0.5);
  parts.effects->Effect_Poison(2, false);
  Run(2.0);
  auto* icon = parts.effects->Folder(false)->Icon(EffectKind::Poison);
  ASSERT_TRUE(icon);
  // The icon's handler is called directly, without a pointer event.
  icon->GetComponent<TakeDataEffects>()->OpenDecriptionEffect();
  EXPECT_TRUE(parts.effects->descriptions_Effect_obj->ActiveSelf());
  EXPECT_EQ(parts.effects->descriptions_Effect_text->text, localization.Get("Effect/Poison"));
  // Checked on both sides of the limit: still open after 4.0 s, closed by 4.2 s.
  Run(4.0);
  EXPECT_TRUE(parts.effects->descriptions_Effect_obj->ActiveSelf());
  Run(0.2);
  EXPECT_FALSE(parts.effects->descriptions_Effect_obj->ActiveSelf());
}

// Dice the enemy will find on its first step, in place of its roll.
void GiveEnemyDice(BattleFixture& f, std::initializer_list<int> values) {
  // Must follow the press that ends the hero's turn. The enemy's first step comes at 2 s, so at
  // 1.5 s its dice can still be exchanged.
  f.Run(1.5);
  f.parts.dicey->ClearDicey();
  for (int v : values) f.Die(v, false);
}

TEST_F(Combat, TheEnemysFullSearchGivesACardTheSmallestFittingDie) {
  Open("Knight", "Skeleton");
  records.dataHero.HP = records.dataHero.maxHP = 500;
  // The list is replaced before the turn ends, because the enemy's cards are laid out during its
  // own turn.
  records.dataEnemy._listCards = {content.FindCard("Spikes")};  // even values from 2 to 6
  ASSERT_TRUE(PressEndOfTurn());
  // The quick choice looks at the highest die, and 5 does not fit an even slot. The full search
  // then has 2 and two 4s to choose from and takes the 2.
  GiveEnemyDice(*this, {2, 4, 4, 5});
  ASSERT_TRUE(rt.RunUntil([&] { return parts.attackEnemy->TurnStats().plays == 1; }, 5.0));
  EXPECT_EQ(parts.attackEnemy->TurnStats().quickPlays, 0) << "the highest die, 5, is odd";
  Run(1.5);
  // The thorn equals the die that was played, so 2 shows that the smallest fitting one was used
  // and not a 4.
  EXPECT_EQ(parts.effects->Count(EffectKind::Thorn, false), 2);
  ASSERT_TRUE(rt.RunUntil([&] { return parts.battle->btnEndOfTurn->IsInteractable(); }, 60.0));
  EXPECT_EQ(parts.uiCounter->_step, 3);
}

TEST_F(Combat, ABurningDieThatKillsTheEnemyStopsItsTurn) {
  Open("Knight", "Rat");
  ASSERT_TRUE(PressEndOfTurn());
  GiveEnemyDice(*this, {2});
  parts.dicey->Dice()[0]->Fire->SetActive(true);
  // Set after the swap, just before the enemy's first step. The burn is resolved before the card
  // is played, so it kills with one burn and no play counted.
  records.dataEnemy._hp = 2;
  ASSERT_TRUE(rt.RunUntil([&] { return parts.battle->Ended(); }, 5.0));
  EXPECT_EQ(parts.attackEnemy->TurnStats().burns, 1);
  EXPECT_EQ(parts.attackEnemy->TurnStats().plays, 0);
  // Long enough for a next step or a deal to show up if the turn went on.
  Run(8.0);
  EXPECT_EQ(parts.uiCounter->_step, 2) << "the counter does not advance";
  // The list may be empty or hold only empty entries from the hero's last hand. Both mean that no
  // cards were dealt.
  EXPECT_TRUE(parts.cards->HeroCards.empty() || std::none_of(parts.cards->HeroCards.begin(), parts.cards->HeroCards.end(),
                                                             [](const auto& c) { return static_cast<bool>(c); }))
      << "the hero's cards are not dealt";
}

TEST_F(Combat, ACardOutOfViewScrollsAtMostTwice) {
  Open("Knight", "Swamp Witch");
  records.dataHero.HP = records.dataHero.maxHP = 500;
  ASSERT_TRUE(PressEndOfTurn());
  Run(1.9);  // the cards have flown in; the first step comes at 2 s
  auto area = parts.attackEnemy->CardsInArea();
  // The next checks read area[0], so an empty area has to stop the test here.
  ASSERT_GE(area.size(), 3u);
  for (auto* card : area) card->node()->transform.position.x = -3000.f;  // far to the left
  EXPECT_FALSE(parts.attackEnemy->CheckPosCard(*area[0]));
  ASSERT_TRUE(rt.RunUntil([&] { return parts.attackEnemy->TurnStats().plays >= 1; }, 10.0));
  EXPECT_EQ(parts.attackEnemy->TurnStats().scrolls, 2);
  // Each scroll moves the cards by 520, so two of them take -3000 to -1960. The play goes ahead
  // even though the cards are still that far to the left.
  for (auto* card : parts.attackEnemy->CardsInArea()) EXPECT_NEAR(card->node()->transform.position.x, -1960.f, 1e-3f);
}

}  // namespace
}  // namespace game::testing

/*
 * Checks how a side's effect counts are laid, raised, lowered and cleared, and what each change
 * reports to sound and visuals. Lay is the single way in: it takes a signed value and returns an
 * EffectChange, while Count and Has read the state back. The remaining tests cover the two
 * clearing calls, the one-shot fixed spawn, the places for effect icons and the conversion between
 * enum values and names.
 */
#include <gtest/gtest.h>

#include "game/rules/EffectProcedures.h"
#include "game/rules/EffectState.h"

namespace game::rules {
namespace {

// An effect is present exactly while its count is above 0, so the count never reads negative:
// Weaken 2 with -5 laid gives 0, not -3. The next -1 finds nothing there and reports None, not a
// second Ended.
TEST(RulesEffectLaying, CreatesRaisesLowersAndEndsAtZeroOrBelow) {
  struct Step {
    int value;
    EffectChangeKind change;
    int after;
  };
  struct Case {
    EffectKind kind;
    std::vector<Step> steps;
  };
  using enum EffectChangeKind;
  const Case cases[] = {
      {EffectKind::Poison, {{3, Created, 3}, {2, Changed, 5}, {-1, Changed, 4}, {-4, Ended, 0}}},
      {EffectKind::Weaken, {{2, Created, 2}, {-5, Ended, 0}, {-1, None, 0}}},
      // Nothing to lay: a missing kind is never created at 0 or below.
      {EffectKind::Dodges, {{0, None, 0}, {-2, None, 0}, {1, Created, 1}}},
      // Defence grows with every laying; only a defence brought to 0 or below ends here.
      {EffectKind::Defense, {{4, Created, 4}, {6, Changed, 10}, {-3, Changed, 7}, {-7, Ended, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EffectKindName(c.kind));
    EffectState state;
    for (const Step& step : c.steps) {
      // One state runs through all the steps of a row, so each expected count builds on the step
      // before: Poison goes 3, 5, 4, 0.
      const EffectChange change = state.Lay(c.kind, step.value);
      EXPECT_EQ(change.change, step.change) << step.value;
      EXPECT_EQ(change.after, step.after) << step.value;
      EXPECT_EQ(state.Count(c.kind), step.after);
      EXPECT_EQ(state.Has(c.kind), step.after > 0);
    }
  }
}

TEST(RulesEffectLaying, SoundAndVisualFollowTheKind) {
  EffectState state;
  const EffectChange poison = state.Lay(EffectKind::Poison, 1);
  EXPECT_TRUE(poison.playSound);
  EXPECT_EQ(poison.visual, HitVisualEffectType::Poison);
  const EffectChange poisonEnds = state.Lay(EffectKind::Poison, -1);
  EXPECT_TRUE(poisonEnds.playSound);
  EXPECT_EQ(poisonEnds.visual, HitVisualEffectType::Poison);

  EXPECT_TRUE(state.Lay(EffectKind::Lock, 2).playSound);
  EXPECT_TRUE(state.Lay(EffectKind::Lock, -1).playSound);
  // The visual is still reported on a silent end, so the sound flag and the visual have to be read
  // separately.
  const EffectChange lockEnds = state.Lay(EffectKind::Lock, -1);
  EXPECT_FALSE(lockEnds.playSound);  // Lock is silent when it ends
  EXPECT_EQ(lockEnds.visual, HitVisualEffectType::Lock);

  const EffectChange fixed = state.Lay(EffectKind::FixedSpawnDice, 4);
  EXPECT_FALSE(fixed.playSound);
  EXPECT_FALSE(fixed.visual.has_value());
}

// This kind does not add up like the others: 4 and then 2 leaves nothing, not 6.
TEST(RulesFixedSpawnDice, LayingTwiceCancelsAndASpawnUsesItUp) {
  EffectState state;
  state.Lay(EffectKind::FixedSpawnDice, 4);
  EXPECT_EQ(state.Lay(EffectKind::FixedSpawnDice, 2).change, EffectChangeKind::Ended);
  EXPECT_EQ(TakeFixedSpawn(state), std::nullopt);

  state.Lay(EffectKind::FixedSpawnDice, 5);
  // Taking the value also removes the effect, so the second call comes back empty.
  EXPECT_EQ(TakeFixedSpawn(state), 5);
  EXPECT_EQ(TakeFixedSpawn(state), std::nullopt);
}

TEST(RulesEffectClearing, AWonBattleClearsAllButAPendingFixedSpawn) {
  EffectState enemy;
  // Each kind is laid once on a fresh state. A second laying would end FixedSpawnDice and spoil
  // the check below.
  for (EffectKind kind : kAllEffectKinds) enemy.Lay(kind, 3);
  enemy.GlobalClear();
  for (EffectKind kind : kAllEffectKinds)
    EXPECT_EQ(enemy.Has(kind), kind == EffectKind::FixedSpawnDice) << EffectKindName(kind);
  EXPECT_EQ(TakeFixedSpawn(enemy), 3);

  EffectState hero;
  // Opening a battle removes just Defense and Weaken. Other kinds carry over with their counts,
  // unlike after GlobalClear.
  for (EffectKind kind : kAllEffectKinds) hero.Lay(kind, 2);
  hero.ClearOnBattleOpen();
  for (EffectKind kind : kAllEffectKinds)
    EXPECT_EQ(hero.Has(kind), kind != EffectKind::Defense && kind != EffectKind::Weaken)
        << EffectKindName(kind);
}

// The lowest free place is reused: once Poison leaves 0, Thorn gets 0 while Fire keeps 1.
TEST(RulesEffectIconPlaces, TakeTheFirstFreePlaceAndRunOutAtTheOrigin) {
  EffectIconPlaces places(2);
  EXPECT_EQ(places.Take(EffectKind::Poison), 0);
  EXPECT_EQ(places.Take(EffectKind::Fire), 1);
  EXPECT_EQ(places.Take(EffectKind::Blind), std::nullopt);
  places.Free(EffectKind::Poison);
  places.Free(EffectKind::Blind);  // took no place: frees nothing
  EXPECT_TRUE(places.IsTaken(1));
  EXPECT_EQ(places.Take(EffectKind::Thorn), 0);
  places.Clear();
  EXPECT_FALSE(places.IsTaken(0));
  EXPECT_FALSE(places.IsTaken(1));
  EXPECT_EQ(places.PlaceOf(EffectKind::Fire), std::nullopt);
}

TEST(RulesEffectNames, KindsAndHitVisualsRoundTrip) {
  for (EffectKind kind : kAllEffectKinds)
    EXPECT_EQ(EffectKindFromName(EffectKindName(kind)), kind);
  // The cast needs the enumerators to run from 0 without gaps up to the count.
  for (int i = 0; i < kHitVisualEffectTypeCount; ++i) {
    const auto type = static_cast<HitVisualEffectType>(i);
    EXPECT_EQ(HitVisualEffectTypeFromName(HitVisualEffectTypeName(type)), type);
  }
  EXPECT_EQ(HitVisualEffectTypeName(HitVisualEffectType::FromEnemyHit), "FromEnemyHit");
  // A number that stands for no visual gives an empty name instead of failing.
  EXPECT_EQ(HitVisualEffectTypeName(static_cast<HitVisualEffectType>(16)), "");
  // The kind is spelt Defense and its visual Defence, so the two cannot be paired by name.
  EXPECT_EQ(HitVisualFor(EffectKind::Defense), HitVisualEffectType::Defence);
  EXPECT_EQ(HitVisualFor(EffectKind::Curse), HitVisualEffectType::Curse);
  EXPECT_EQ(HitVisualFor(EffectKind::FixedSpawnDice), std::nullopt);
}

}  // namespace
}  // namespace game::rules

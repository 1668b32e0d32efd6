// The battle's arithmetic cannot overflow: stacked effects, hits with thorns, heals, raw damage
// and the ability charge saturate at ±kAmountLimit (the sanitizer build aborts on any signed
// overflow, so these run clean there too). The ability bar's cost for a huge health or charge is
// measured in bench/reliability_bench.cpp.
#include <gtest/gtest.h>

#include <climits>

#include "game/rules/Amounts.h"
#include "game/rules/EffectProcedures.h"
#include "game/rules/Health.h"

namespace game::rules {
namespace {

TEST(RulesSaturation, EffectsPiledTurnAfterTurnSaturate) {
  EffectState state;
  state.Lay(EffectKind::Defense, INT_MAX);
  EXPECT_EQ(state.Count(EffectKind::Defense), kAmountLimit);
  state.Lay(EffectKind::Defense, INT_MAX);
  ASSERT_TRUE(state.Has(EffectKind::Defense)) << "a second huge defence must not wrap round and end it";
  EXPECT_EQ(state.Count(EffectKind::Defense), kAmountLimit);
  state.Lay(EffectKind::Defense, INT_MIN);
  EXPECT_FALSE(state.Has(EffectKind::Defense));

  EffectState thorns;
  for (int turn = 0; turn < 5; ++turn) thorns.Lay(EffectKind::Thorn, INT_MAX / 2);
  EXPECT_EQ(thorns.Count(EffectKind::Thorn), kAmountLimit);
}

TEST(RulesSaturation, HitsHealsAndRawDamageStayInRange) {
  EffectState attacker, target;
  attacker.Lay(EffectKind::Thorn, 50);
  const CardHit hit = ResolveCardHit(INT_MAX, attacker, target, 30, true);
  EXPECT_EQ(hit.value, kAmountLimit);
  EXPECT_TRUE(hit.health.died);
  EXPECT_EQ(hit.health.hpAfter, 0);

  EffectState none;
  const HealthChange negative = ResolveHit(30, none, INT_MIN);
  EXPECT_FALSE(negative.died) << "a negative hit must not wrap round into a kill";
  EXPECT_GT(negative.hpAfter, 30);

  EffectState defended;
  defended.Lay(EffectKind::Defense, 5);
  const HealthChange soaked = ResolveHit(INT_MIN + 1, defended, INT_MAX);
  EXPECT_TRUE(soaked.died);

  EXPECT_EQ(Heal(INT_MAX - 1, INT_MAX, INT_MAX), INT_MAX);
  EXPECT_EQ(Heal(20, INT_MAX, 30), 30);
  EXPECT_TRUE(ResolveRawDamage(20, INT_MIN).hpAfter > 20);
  EXPECT_TRUE(ResolveRawDamage(INT_MIN + 1, INT_MAX).died);

  EXPECT_EQ(AddAmounts(INT_MAX, INT_MAX), kAmountLimit);
  EXPECT_EQ(SubtractAmounts(INT_MIN, INT_MAX), -kAmountLimit);
}

TEST(RulesSaturation, AHugeFreezeCostsOneChangeADieNotOneAPoint) {
  EffectState holder;
  holder.Lay(EffectKind::Freeze, INT_MAX);
  std::vector<Die> dice(3);
  const DiceMarking marking = ApplyFreeze(holder, dice);
  EXPECT_EQ(marking.dice.size(), 3u);
  EXPECT_LE(marking.changes.size(), 4u);
  EXPECT_FALSE(holder.Has(EffectKind::Freeze));
}

TEST(RulesSaturation, TheAbilityBarFillsAlikeForAnyHealthOrCharge) {
  AbilityBar bar;
  const AbilityBarFill fill = BarAdility(bar, 2'000'000'000, 300.0f, INT_MAX);
  AbilityBar again{bar.valueAbility, false};
  BarAdility(again, INT_MAX, 300.0f, INT_MAX);
  EXPECT_EQ(bar.valueAbility, kAmountLimit);
  EXPECT_LE(again.valueAbility, kAmountLimit);
  EXPECT_FALSE(fill.full) << "a million points of 2 billion health do not fill the bar";
  EXPECT_LT(fill.edge, 0.0f);

  // A health of 10,000 fills on the walked points, exactly as a small one does.
  AbilityBar big;
  const AbilityBarFill full = BarAdility(big, kAmountLimit, 300.0f, 9999);
  EXPECT_TRUE(full.full);
  EXPECT_GE(full.filledOnPoint, 3499);
  EXPECT_LE(full.filledOnPoint, 3501);

  // Past the walked points the sum is worked out at once.
  AbilityBar huge;
  const AbilityBarFill far = BarAdility(huge, kAmountLimit, 300.0f, 2'000'000);
  EXPECT_TRUE(far.full);
  EXPECT_GE(far.filledOnPoint, 699'999);
  EXPECT_LE(far.filledOnPoint, 700'001);
}

}  // namespace
}  // namespace game::rules

/*
 * Checks how hits, raw damage and healing change a side's health, and how damage taken charges the
 * hero's ability. ResolveCardHit adds the attacker's Thorn to the hit and passes the result
 * through the dodge, defence and health steps that ResolveHit covers alone. These calls return the
 * new health and leave the caller to store it, but they change the EffectStates they are given.
 * The bar tests feed damage points to BarAdility until the bar is full and UseAbility empties it.
 */
#include <gtest/gtest.h>

#include "game/rules/EffectProcedures.h"
#include "game/rules/Health.h"
#include "ScriptedRandom.h"

namespace game::rules {
namespace {

// Values go through Lay on a fresh state, so an entry of 0 or below would leave that effect
// absent.
EffectState With(std::initializer_list<std::pair<EffectKind, int>> effects) {
  EffectState state;
  for (auto [kind, value] : effects) state.Lay(kind, value);
  return state;
}

// The order is visible in the row with 2 dodges and defence 4: one dodge goes and the defence
// stays whole. Where there is no dodge, defence pays first and health takes the rest, so 5 against
// defence 2 costs 3.
TEST(RulesHitRule, DodgeThenDefenceThenHealth) {
  struct Case {
    const char* name;
    int hp, dodges, defense, hit;
    int hpAfter;
    bool dodged;
    int dodgesAfter, defenseAfter;
    bool died, endingStarts;
  };
  // The last two flags part ways on a side already at 0: died stays true, while endingStarts is
  // true only for the hit that brings health down to 0. Starting the ending from died would start
  // it again on later hits.
  const Case cases[] = {
      {"defence 5 soaks a 5 and ends", 20, 0, 5, 5, 20, false, 0, 0, false, false},
      {"defence 5 soaks a 3 and shows 2", 20, 0, 5, 3, 20, false, 0, 2, false, false},
      {"defence 2 lets 3 of a 5 through", 20, 0, 2, 5, 17, false, 0, 0, false, false},
      {"no defence takes it all", 20, 0, 0, 9, 11, false, 0, 0, false, false},
      {"a dodge voids a 9 and ends", 20, 1, 0, 9, 20, true, 0, 0, false, false},
      {"a dodge goes before the defence", 20, 2, 4, 9, 20, true, 1, 4, false, false},
      {"a killing hit clamps at 0", 4, 0, 1, 9, 0, false, 0, 0, true, true},
      {"a hit on a dead side does not start the ending again", 0, 0, 0, 3, 0, false, 0, 0, true, false},
      {"a soaked hit on a dead side still runs the death rule", 0, 0, 5, 3, 0, false, 0, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectState target;
    if (c.dodges) target.Lay(EffectKind::Dodges, c.dodges);
    if (c.defense) target.Lay(EffectKind::Defense, c.defense);
    const HealthChange change = ResolveHit(c.hp, target, c.hit);
    EXPECT_EQ(change.hpAfter, c.hpAfter);
    EXPECT_EQ(change.dodged, c.dodged);
    EXPECT_EQ(target.Count(EffectKind::Dodges), c.dodgesAfter);
    EXPECT_EQ(target.Count(EffectKind::Defense), c.defenseAfter);
    EXPECT_EQ(target.Has(EffectKind::Defense), c.defenseAfter > 0);
    EXPECT_EQ(change.died, c.died);
    EXPECT_EQ(change.endingStarts, c.endingStarts);
  }
}

// Dodges count hits, not damage: 1, 6 and 2 use up one each, and the 4 then takes 20 to 16.
TEST(RulesHitRule, ThreeDodgesVoidThreeHitsAndTheFourthLands) {
  EffectState target = With({{EffectKind::Dodges, 3}});
  int hp = 20;
  for (int hit : {1, 6, 2}) {
    const HealthChange change = ResolveHit(hp, target, hit);
    EXPECT_TRUE(change.dodged);
    hp = change.hpAfter;
  }
  EXPECT_EQ(hp, 20);
  EXPECT_FALSE(target.Has(EffectKind::Dodges));
  EXPECT_EQ(ResolveHit(hp, target, 4).hpAfter, 16);
}

// Defense has a hit visual of its own in HitVisualFor, yet the change reported for soaking carries
// none. The count of 2 is still there for display.
TEST(RulesHitRule, SoakingPlaysNeitherSoundNorVisualButReportsTheDefence) {
  EffectState target = With({{EffectKind::Defense, 5}});
  const HealthChange change = ResolveHit(10, target, 3);
  EXPECT_EQ(change.defenseChange.change, EffectChangeKind::Changed);
  EXPECT_EQ(change.defenseChange.after, 2);
  EXPECT_FALSE(change.defenseChange.playSound);
  EXPECT_FALSE(change.defenseChange.visual.has_value());
}

// The hit is 3 + 4 = 7, of which 2 reach health. Thorn is spent whole by one hit, not lowered by a
// point.
TEST(RulesCardHit, ThornJoinsTheHitAndIsGone) {
  EffectState attacker = With({{EffectKind::Thorn, 4}});
  EffectState target = With({{EffectKind::Defense, 5}});
  const CardHit hit = ResolveCardHit(3, attacker, target, 20, /*targetIsHero=*/false);
  EXPECT_EQ(hit.value, 7);
  EXPECT_EQ(hit.health.hpAfter, 18);  // defence 5 soaks 5 of the 7
  EXPECT_EQ(hit.thornChange.change, EffectChangeKind::Ended);
  EXPECT_FALSE(attacker.Has(EffectKind::Thorn));
  EXPECT_EQ(hit.abilityGain, 0);  // only the hero's bar grows
}

// The gain is 9 + 2 = 11, the value after Thorn but before the dodge, so the bar charges while
// health stays at 15.
TEST(RulesCardHit, ADodgedHitOnTheHeroStillChargesTheBarByTheRaisedValue) {
  EffectState attacker = With({{EffectKind::Thorn, 2}});
  EffectState hero = With({{EffectKind::Dodges, 1}});
  const CardHit hit = ResolveCardHit(9, attacker, hero, 15, /*targetIsHero=*/true);
  EXPECT_TRUE(hit.health.dodged);
  EXPECT_EQ(hit.health.hpAfter, 15);
  EXPECT_EQ(hit.abilityGain, 11);
  EXPECT_FALSE(hero.Has(EffectKind::Dodges));
}

// The function takes no EffectState, so dodges and defence cannot play a part. The second call
// holds 2 less 5 at 0, and a side already at 0 does not start the ending again.
TEST(RulesRawDamage, IgnoresDodgesAndDefenceAndKillsOnce) {
  EXPECT_EQ(ResolveRawDamage(10, 3).hpAfter, 7);
  const HealthChange kill = ResolveRawDamage(2, 5);
  EXPECT_EQ(kill.hpAfter, 0);
  EXPECT_TRUE(kill.endingStarts);
  EXPECT_FALSE(ResolveRawDamage(0, 1).endingStarts);
}

// 28 + 5 would be 33 and is cut to 30.
TEST(RulesHealing, NeverPassesTheMaximum) {
  EXPECT_EQ(Heal(10, 5, 30), 15);
  EXPECT_EQ(Heal(28, 5, 30), 30);
  EXPECT_EQ(Heal(30, 1, 30), 30);
}

// Both health values put the full bar at 0.35 of the maximum: 10.5 points for 30 and 7 for 20. The
// edge climbs from below 0 and the bar is full once it reaches 0. Rewriting the running sum as one
// multiplication, or in double precision, could move the 8 expected at width 100.
TEST(RulesAbilityBar, FillsWhenTheSinglePrecisionSumReachesTheEdge) {
  struct Case {
    int maxHp;
    float width;
    int fillsOnPoint;
  };
  // maxHP 30: 10.5 steps, so the 11th point, whatever the width. maxHP 20: exactly 7 steps on
  // paper; in single precision the running sum falls just short of 0 at some widths.
  const Case cases[] = {{30, 100.0f, 11}, {30, 300.0f, 11}, {30, 517.5f, 11},
                        {20, 100.0f, 8},  {20, 101.0f, 7},  {20, 300.0f, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "maxHP " << c.maxHp << " width " << c.width);
    // Twelve lies past the latest fill point, 11, so each row is seen on both sides of its limit.
    // The bar is new on each pass, which makes every charge a single call.
    for (int taken = 1; taken <= 12; ++taken) {
      AbilityBar bar;
      const AbilityBarFill fill = BarAdility(bar, taken, c.width, c.maxHp);
      EXPECT_EQ(fill.full, taken >= c.fillsOnPoint) << taken;
      EXPECT_EQ(bar.activAbility, fill.full);
      if (fill.full) {
        // The fill point stays the same when more points are taken, and the edge stops at 0
        // instead of running past it: 12 taken at maxHP 30 still reports 11.
        EXPECT_EQ(fill.filledOnPoint, c.fillsOnPoint);
        EXPECT_EQ(fill.edge, 0.0f);
      } else {
        EXPECT_LT(fill.edge, 0.0f);
      }
    }
  }
}

// The charge goes 4, 4, 10, 11. Ten points are short of the 10.5 needed and the eleventh fills the
// bar. UseAbility answers false on a bar that is not full, both before the first charge and right
// after use.
TEST(RulesAbilityBar, ChargeCountsDamageAcrossCallsAndEmptiesWhenUsed) {
  AbilityBar bar;
  EXPECT_FALSE(UseAbility(bar));
  EXPECT_FALSE(BarAdility(bar, 4, 300.0f, 30).full);
  EXPECT_FALSE(BarAdility(bar, 0, 300.0f, 30).full);  // a new battle redraws the carried charge
  EXPECT_FALSE(BarAdility(bar, 6, 300.0f, 30).full);
  EXPECT_TRUE(BarAdility(bar, 1, 300.0f, 30).full);
  EXPECT_EQ(bar.valueAbility, 11);
  EXPECT_TRUE(UseAbility(bar));
  EXPECT_EQ(bar.valueAbility, 0);
  EXPECT_FALSE(bar.activAbility);
  EXPECT_FALSE(UseAbility(bar));
}

// The two abilities reach 1 to 6 differently. SharperCommonValue draws from 0 to 5 and adds one,
// so 0 gives 1 and 5 gives 6. EnchantressDiceValues draws from 1 to 6 and uses the numbers as they
// are. The recorded ranges keep the two from being mixed up.
TEST(RulesHeroAbilities, DrawTheirValuesFromTheDieRange) {
  EXPECT_EQ(HeroAbilityFor("Knight"), HeroAbility::Knight);
  EXPECT_EQ(HeroAbilityFor("Sharper"), HeroAbility::Sharper);
  EXPECT_EQ(HeroAbilityFor("Enchantress"), HeroAbility::Enchantress);
  // An unknown name gives None instead of an error.
  EXPECT_EQ(HeroAbilityFor("Nobody"), HeroAbility::None);

  test_support::ScriptedRandom random({0, 5, 6, 2, 1});
  EXPECT_EQ(SharperCommonValue(random), 1);
  EXPECT_EQ(SharperCommonValue(random), 6);
  EXPECT_EQ(EnchantressDiceValues(random), (std::array<int, 3>{6, 2, 1}));
  const std::vector<std::pair<int, int>> ranges = {{0, 6}, {0, 6}, {1, 7}, {1, 7}, {1, 7}};
  EXPECT_EQ(random.ranges, ranges);
}

}  // namespace
}  // namespace game::rules

// How hits, raw damage and heals change a side's health, and how damage the hero takes charges
// the ability bar. Pure rules: the health keeper applies the results to the records and the bars.
#pragma once

#include <array>
#include <string_view>

#include "engine/services/Random.h"
#include "game/rules/EffectState.h"

namespace game::rules {

// The result of one hit or one portion of raw damage on a side.
struct HealthChange {
  int hpBefore = 0;
  int hpAfter = 0;             // never below 0
  bool dodged = false;         // a dodge was spent and the hit is void
  EffectChange dodgeChange;    // the Dodges change, when dodged
  EffectChange defenseChange;  // the Defense change, when the side had a defence
  bool died = false;           // the new HP was 0 or below: empty the bar, clear 6 s later
  // The side's ending (hero dead / enemy dead) starts only when the record was not yet at 0,
  // so a second killing hit does not start it again.
  bool endingStarts = false;
};

// A hit of `hit` on a side with `hp`: one dodge voids it whatever its size; else a defence soaks
// it point by point (ending when used up, the excess reaching HP); else HP takes it all.
HealthChange ResolveHit(int hp, EffectState& target, int hit);
// Damage that ignores dodges and defence (poison).
HealthChange ResolveRawDamage(int hp, int damage);
// HP after a heal of `amount`, never above `maxHp` (the hero's maxHP; the enemy's HP at battle start).
int Heal(int hp, int amount, int maxHp);

// Odd half-turns are the hero's, even ones the enemy's.
constexpr bool IsHeroStep(int step) { return step % 2 != 0; }

// The ability charge carries over from battle to battle.
struct AbilityBar {
  int valueAbility = 0;  // damage taken since the ability was last used
  bool activAbility = false;
};

struct AbilityBarFill {
  float edge = 0.0f;     // the fill's right edge: -barWidth empty, 0 full
  bool full = false;
  int filledOnPoint = 0; // which point of valueAbility filled it (1-based); 0 when not full
};

// The points BarAdility walks one by one; beyond them the fill is worked out in one step.
inline constexpr int kExactAbilityPoints = 10'000;

// Adds taken damage and redraws the bar from empty: each point moves the edge right by
// barWidth / (maxHP * 0.35) in single precision until it reaches 0. Full sets activAbility.
// The cost is bounded whatever the health and the charge (the charge saturates).
AbilityBarFill BarAdility(AbilityBar& bar, int demage, float barWidth, int maxHp);
// Spends a full bar: true (and the bar empties) when it was charged, else nothing happens.
bool UseAbility(AbilityBar& bar);

enum class HeroAbility { None, Knight, Enchantress, Sharper };
// By the chosen hero's English name; other names have no ability.
HeroAbility HeroAbilityFor(std::string_view heroName);
// The Enchantress's three new dice, drawn one after another in [1, 7).
std::array<int, 3> EnchantressDiceValues(engine::IRandom& random);
// The Sharper's one common value for every die in the area (drawn even with no dice there).
int SharperCommonValue(engine::IRandom& random);

}  // namespace game::rules

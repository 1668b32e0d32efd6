#include "game/rules/Health.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/rules/Amounts.h"

namespace game::rules {
namespace {

void ApplyDeathRule(HealthChange& change, int newHp) {
  change.died = newHp <= 0;
  change.hpAfter = std::max(newHp, 0);
  change.endingStarts = change.died && change.hpBefore != 0;
}

}  // namespace

HealthChange ResolveHit(int hp, EffectState& target, int hit) {
  HealthChange change;
  change.hpBefore = hp;
  change.hpAfter = hp;
  if (target.Has(EffectKind::Dodges)) {
    change.dodged = true;
    change.dodgeChange = target.Lay(EffectKind::Dodges, -1);
    return change;
  }
  hit = ClampAmount(hit);
  int newHp = hp;
  if (target.Has(EffectKind::Defense)) {
    const int defense = target.Count(EffectKind::Defense);
    // Lowering by the hit ends the defence exactly when defense - hit <= 0.
    change.defenseChange = target.Lay(EffectKind::Defense, -hit);
    change.defenseChange.playSound = false;
    change.defenseChange.visual.reset();
    if (std::int64_t{defense} - hit <= 0) newHp = ClampAmount(std::int64_t{hp} - (std::int64_t{hit} - defense));
  } else {
    newHp = SubtractAmounts(hp, hit);
  }
  ApplyDeathRule(change, newHp);
  return change;
}

HealthChange ResolveRawDamage(int hp, int damage) {
  HealthChange change;
  change.hpBefore = hp;
  ApplyDeathRule(change, SubtractAmounts(hp, damage));
  return change;
}

int Heal(int hp, int amount, int maxHp) {
  return static_cast<int>(std::min<std::int64_t>(std::int64_t{hp} + ClampAmount(amount), maxHp));
}

AbilityBarFill BarAdility(AbilityBar& bar, int demage, float barWidth, int maxHp) {
  AbilityBarFill fill;
  fill.edge = -barWidth;
  bar.valueAbility = AddAmounts(bar.valueAbility, demage);
  if (bar.valueAbility <= 0) return fill;
  // Single precision on purpose: where 0.35 * maxHP is whole, rounding of the running sum
  // decides whether the last point is needed. The walk is bounded: content's health (below
  // 10,000) fills the bar within 3,500 points; past kExactAbilityPoints the sum is worked out
  // at once, so a huge health or charge costs no more than a small one.
  const float stepWidth = barWidth / (static_cast<float>(maxHp) * 0.35f);
  const int walked = std::min(bar.valueAbility, kExactAbilityPoints);
  for (int point = 1; point <= walked; ++point) {
    if (fill.edge < 0.0f) fill.edge += stepWidth;
    if (fill.edge >= 0.0f) {
      fill.edge = 0.0f;
      fill.full = true;
      fill.filledOnPoint = point;
      bar.activAbility = true;
      return fill;
    }
  }
  if (bar.valueAbility > walked && stepWidth > 0.0f) {
    const double points = std::ceil(static_cast<double>(barWidth) / static_cast<double>(stepWidth));
    if (points <= static_cast<double>(bar.valueAbility)) {
      fill.edge = 0.0f;
      fill.full = true;
      fill.filledOnPoint = points <= walked ? walked + 1 : static_cast<int>(points);
      bar.activAbility = true;
    } else {
      fill.edge = static_cast<float>(-static_cast<double>(barWidth) + static_cast<double>(stepWidth) * bar.valueAbility);
    }
  }
  return fill;
}

bool UseAbility(AbilityBar& bar) {
  if (!bar.activAbility) return false;
  bar.valueAbility = 0;
  bar.activAbility = false;
  return true;
}

HeroAbility HeroAbilityFor(std::string_view heroName) {
  if (heroName == "Knight") return HeroAbility::Knight;
  if (heroName == "Enchantress") return HeroAbility::Enchantress;
  if (heroName == "Sharper") return HeroAbility::Sharper;
  return HeroAbility::None;
}

std::array<int, 3> EnchantressDiceValues(engine::IRandom& random) {
  std::array<int, 3> values{};
  for (int& value : values) value = random.Range(1, 7);
  return values;
}

int SharperCommonValue(engine::IRandom& random) { return random.Range(0, 6) + 1; }

}  // namespace game::rules

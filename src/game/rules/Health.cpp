#include "game/rules/Health.h"

#include <algorithm>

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
  int newHp = hp;
  if (target.Has(EffectKind::Defense)) {
    const int defense = target.Count(EffectKind::Defense);
    // Lowering by the hit ends the defence exactly when defense - hit <= 0.
    change.defenseChange = target.Lay(EffectKind::Defense, -hit);
    change.defenseChange.playSound = false;
    change.defenseChange.visual.reset();
    if (defense - hit <= 0) newHp = hp - (hit - defense);
  } else {
    newHp = hp - hit;
  }
  ApplyDeathRule(change, newHp);
  return change;
}

HealthChange ResolveRawDamage(int hp, int damage) {
  HealthChange change;
  change.hpBefore = hp;
  ApplyDeathRule(change, hp - damage);
  return change;
}

int Heal(int hp, int amount, int maxHp) { return std::min(hp + amount, maxHp); }

AbilityBarFill BarAdility(AbilityBar& bar, int demage, float barWidth, int maxHp) {
  AbilityBarFill fill;
  fill.edge = -barWidth;
  bar.valueAbility += demage;
  if (bar.valueAbility <= 0) return fill;
  // Single precision on purpose: where 0.35 * maxHP is whole, rounding of the running sum
  // decides whether the last point is needed.
  const float stepWidth = barWidth / (static_cast<float>(maxHp) * 0.35f);
  for (int point = 1; point <= bar.valueAbility; ++point) {
    if (fill.edge < 0.0f) fill.edge += stepWidth;
    if (fill.edge >= 0.0f) {
      fill.edge = 0.0f;
      fill.full = true;
      fill.filledOnPoint = point;
      bar.activAbility = true;
      break;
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

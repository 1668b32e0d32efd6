#include "game/rules/EffectState.h"

#include <cstdint>

#include "game/rules/Amounts.h"

namespace game::rules {

EffectChange EffectState::Lay(EffectKind kind, int value) {
  std::optional<int>& slot = counts_[Index(kind)];
  EffectChange result;
  result.kind = kind;
  result.before = slot.value_or(0);

  if (kind == EffectKind::FixedSpawnDice) {
    // Silent: no icon, sound or visual. A second laying cancels the pending spawn.
    if (slot) {
      slot.reset();
      result.change = EffectChangeKind::Ended;
    } else if (value > 0) {
      slot = ClampAmount(value);
      result.change = EffectChangeKind::Created;
      result.after = *slot;
    }
    return result;
  }

  if (!slot) {
    if (value <= 0) return result;  // nothing to lower, and a 0 or negative effect means nothing
    slot = ClampAmount(value);
    result.change = EffectChangeKind::Created;
  } else if (std::int64_t{*slot} + value <= 0) {
    // Defense too: a defence of 0 or less would add the shortfall to the next hit.
    slot.reset();
    result.change = EffectChangeKind::Ended;
  } else {
    *slot = AddAmounts(*slot, value);  // piles up turn after turn: saturates
    result.change = EffectChangeKind::Changed;
  }
  result.after = slot.value_or(0);
  // Lock is silent when it ends; every other kind sounds in every case.
  result.playSound = kind != EffectKind::Lock || result.change != EffectChangeKind::Ended;
  result.visual = HitVisualFor(kind);
  return result;
}

EffectChange EffectState::End(EffectKind kind) {
  std::optional<int>& slot = counts_[Index(kind)];
  EffectChange result;
  result.kind = kind;
  if (!slot) return result;
  result.before = *slot;
  result.change = EffectChangeKind::Ended;
  slot.reset();
  return result;
}

void EffectState::ClearOnBattleOpen() {
  counts_[Index(EffectKind::Defense)].reset();
  counts_[Index(EffectKind::Weaken)].reset();
}

void EffectState::GlobalClear() {
  for (EffectKind kind : kAllEffectKinds)
    if (kind != EffectKind::FixedSpawnDice) counts_[Index(kind)].reset();
}

EffectIconPlaces::EffectIconPlaces(int placeCount)
    : isEffects_(static_cast<std::size_t>(placeCount > 0 ? placeCount : 0), false) {}

std::optional<int> EffectIconPlaces::Take(EffectKind kind) {
  Free(kind);  // one icon per kind and side
  for (std::size_t i = 0; i < isEffects_.size(); ++i) {
    if (!isEffects_[i]) {
      isEffects_[i] = true;
      placeOf_[static_cast<std::size_t>(kind)] = static_cast<int>(i);
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

void EffectIconPlaces::Free(EffectKind kind) {
  std::optional<int>& place = placeOf_[static_cast<std::size_t>(kind)];
  if (place) isEffects_[static_cast<std::size_t>(*place)] = false;
  place.reset();
}

void EffectIconPlaces::Clear() {
  isEffects_.assign(isEffects_.size(), false);
  placeOf_.fill(std::nullopt);
}

std::optional<int> EffectIconPlaces::PlaceOf(EffectKind kind) const {
  return placeOf_[static_cast<std::size_t>(kind)];
}

bool EffectIconPlaces::IsTaken(int place) const {
  return place >= 0 && static_cast<std::size_t>(place) < isEffects_.size() &&
         isEffects_[static_cast<std::size_t>(place)];
}

}  // namespace game::rules

/*
 * Links the hit visuals to their names in both directions and finds the visual for a status
 * effect, relying on the numeric order of the enumerations.
 */
#include "game/rules/EffectKinds.h"

namespace game::rules {
namespace {

// A name's position is its enumerator's value, so a visual added or moved must change in both
// places.
constexpr std::array<std::string_view, kHitVisualEffectTypeCount> kHitVisualNames = {
    "KnightHit", "SharperHit", "EnchantressHit", "FromEnemyHit", "Defence", "Weaken",
    "Fire",      "Poison",     "Blind",          "Freeze",       "Thorn",   "Shock",
    "Lock",      "Dodges",     "Curse",          "Health"};

}  // namespace

std::string_view HitVisualEffectTypeName(HitVisualEffectType type) {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= kHitVisualEffectTypeCount) return {};
  return kHitVisualNames[static_cast<std::size_t>(index)];
}

std::optional<HitVisualEffectType> HitVisualEffectTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kHitVisualNames.size(); ++i)
    if (kHitVisualNames[i] == name) return static_cast<HitVisualEffectType>(i);
  return std::nullopt;
}

std::optional<HitVisualEffectType> HitVisualFor(EffectKind kind) {
  // The kinds Defense..Curse map in order onto the visuals Defence (4)..Curse (14).
  if (kind == EffectKind::FixedSpawnDice) return std::nullopt;
  // Fire stands two after Defense, so it gives 4 + 2 = 6, the Fire visual. Reordering either
  // enumeration would silently pick wrong visuals.
  return static_cast<HitVisualEffectType>(static_cast<int>(HitVisualEffectType::Defence) +
                                          static_cast<int>(kind));
}

}  // namespace game::rules

// The twelve status-effect kinds and the sixteen hit visuals, with the names the components,
// the icons' description terms and the state dump use.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/data/AssetEffect.h"

namespace game::rules {

// One enumeration for the whole game: the records already key their per-side effects by it.
using game::EffectKind;
using game::EffectKindFromName;
using game::EffectKindName;

inline constexpr std::size_t kEffectKindCount = kEffectKindNames.size();

inline constexpr std::array<EffectKind, kEffectKindCount> kAllEffectKinds = {
    EffectKind::Defense, EffectKind::Weaken, EffectKind::Fire,  EffectKind::Poison,
    EffectKind::Blind,   EffectKind::Freeze, EffectKind::Thorn, EffectKind::Shock,
    EffectKind::Lock,    EffectKind::Dodges, EffectKind::Curse, EffectKind::FixedSpawnDice};

enum class HitVisualEffectType {
  KnightHit = 0, SharperHit = 1, EnchantressHit = 2, FromEnemyHit = 3, Defence = 4, Weaken = 5,
  Fire = 6, Poison = 7, Blind = 8, Freeze = 9, Thorn = 10, Shock = 11, Lock = 12, Dodges = 13,
  Curse = 14, Health = 15
};

inline constexpr int kHitVisualEffectTypeCount = 16;

// "KnightHit" ... "Health"; empty for a value outside 0..15.
std::string_view HitVisualEffectTypeName(HitVisualEffectType type);
std::optional<HitVisualEffectType> HitVisualEffectTypeFromName(std::string_view name);
// The visual played on the holder when a kind is laid or changed; none for FixedSpawnDice.
std::optional<HitVisualEffectType> HitVisualFor(EffectKind kind);

}  // namespace game::rules

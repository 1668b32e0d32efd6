// The hero's cards: the six table places (two rows of three) laid out in every battle and the
// 24 bag places (eight rows of three). Lengths are fixed; see CardLists.h for the rules.
#pragma once

#include <array>

#include "game/data/AssetItem.h"
#include "game/data/NonCopyable.h"
#include "game/data/Vector2.h"

namespace game {

inline constexpr int kTablePlaces = 6;
inline constexpr int kBagPlaces = 24;

class DataInventory : private NonCopyable {
 public:
  std::array<const AssetItem*, kTablePlaces> Items_Parent{};
  std::array<const AssetItem*, kBagPlaces> Items_Children{};
  std::array<Vector2, kTablePlaces> PosCards{};  // authored: hero table places in battle
};

}  // namespace game

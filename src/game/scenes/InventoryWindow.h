// The backpack window template: the 2 x 3 battle table above the 8 x 3 bag, the one- and
// two-cell card elements, the close button and the two description panels, built in code.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/data/AssetItem.h"
#include "game/data/DataCards.h"
#include "game/data/DataInventory.h"

namespace engine {
class AudioSystem;
class ILocalization;
}  // namespace engine

namespace game {

struct InventoryWindowParts {
  DataInventory& dataInventory;
  const DataCards& dataCards;
  const AssetItem& nullItem;
  const engine::ILocalization& localization;
  engine::AudioSystem* audio = nullptr;
};

inline constexpr engine::Vec2 kInventoryCellSize{300.f, 140.f};
inline constexpr engine::Vec2 kInventoryCellStep{320.f, 150.f};

// Copies are named "Backpack(Clone)" and tagged "Inventory".
engine::Prefab MakeBackpackTemplate(const InventoryWindowParts& parts);

}  // namespace game

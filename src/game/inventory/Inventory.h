// The inventory window: builds a card element in every occupied place of the two grids when it
// is shown, keeps the cells and card elements by place, and closes through its opener.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/data/AssetItem.h"
#include "game/data/DataInventory.h"

namespace engine {
class AudioSystem;
class ILocalization;
}  // namespace engine

namespace game {

class Cell;
class DiscriptionsCard;
class DragDropForInventory;

class Inventory : public engine::Component {
 public:
  Inventory(DataInventory& dataInventory, const AssetItem& nullItem, const engine::ILocalization& localization)
      : _dataInventory(dataInventory), nullItem_(nullItem), localization_(localization) {}

  DataInventory& _dataInventory;
  engine::Ref<engine::Node> _inventory;  // top element: a dragged card is drawn above all cells
  engine::Ref<engine::Node> _container_Parent;    // "Parent_Container": the table's cells
  engine::Ref<engine::Node> _container_Children;  // "Children_Inventory": the bag's cells
  engine::Prefab Card_Size1;
  engine::Prefab Card_Size2;
  std::array<engine::Ref<Cell>, kTablePlaces> cells_Parent;
  std::array<engine::Ref<Cell>, kBagPlaces> cells_Children;
  std::array<engine::Ref<engine::Node>, kTablePlaces> cards_Parent;
  std::array<engine::Ref<engine::Node>, kBagPlaces> cards_Children;
  engine::Ref<engine::Node> parentInventory;  // the opener holding this window
  engine::Ref<DiscriptionsCard> discriptionsCard;
  engine::Ref<engine::Node> panelTop;     // "Panel_Top": descriptions of table cards
  engine::Ref<engine::Node> panelBotton;  // descriptions of bag cards
  engine::AudioSystem* audio = nullptr;   // pick-up and put-down sounds; none when null
  engine::Ref<DragDropForInventory> draggedCard;  // the card being dragged, if any

  // Bound to the window's close button: closes through the opener (or hides the window when it
  // has none).
  void CloseInventory();
  // Rebuilds every card element from the grids (done each time the window is shown).
  void ShowGrids();

 protected:
  void OnEnable() override;

 private:
  const AssetItem& nullItem_;
  const engine::ILocalization& localization_;
};

}  // namespace game

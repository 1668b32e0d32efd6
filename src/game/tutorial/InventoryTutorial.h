// The tutorial's hands on the backpack: the cell a card must be dragged into, locking the card
// that must stay, and the swap that puts the chest's card where the lesson expects it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace game {

struct DataInventory;

class InventoryTutorial : public engine::Component {
 public:
  explicit InventoryTutorial(DataInventory& inventory) : DataInventory_(inventory) {}

  DataInventory& DataInventory_;
  engine::Ref<engine::Node> targetCell;
  engine::Ref<engine::Node> window;  // the open inventory window to search in

  // The target: the cell "Cell_1" whose parent is "Parent_Container".
  void SearchCell();
  // The card in "Cell_0" under "Parent_Container" stops being draggable and clickable.
  void DisableCard();
  // Table place 1 takes the card of place 5; bag place 0 takes the old card of place 1.
  void OverridePosCard();
  // The target cell holds a card.
  bool Cellisfull() const;

 private:
  engine::Node* Cell(const char* name) const;
};

}  // namespace game

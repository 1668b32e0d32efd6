// Moving backpack cards without dragging: a tap on a card chooses it (a ring marks it), a tap on a
// free place puts it there exactly as a drop would, and a second tap on the chosen card opens its
// description instead.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace game {

class Cell;
class DragDropForInventory;

class InventoryChoice : public engine::Component {
 public:
  static constexpr const char* kTag = "InventoryChoice";
  engine::Ref<engine::Node> ring;  // drawn around the chosen card

  static InventoryChoice* Of(engine::Runtime& runtime);

  DragDropForInventory* Chosen() const { return chosen_.Get(); }
  // The card's tap: true when it chose the card, false when it was the chosen one (the choice is
  // dropped and the tap opens the description).
  bool Tap(DragDropForInventory& card);
  // Puts the chosen card into the cell by the grid rules (pick up, drop, let go); false when no
  // card is chosen.
  bool PlaceIn(Cell& cell);
  void DropChoice() { chosen_ = nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override { chosen_ = nullptr; }
  void LateUpdate() override;

 private:
  engine::Ref<DragDropForInventory> chosen_;
};

}  // namespace game

/*
 * Takes cards onto a grid place by two routes: a drag released here goes to the dragged card's own
 * handler, and a tap goes to the current InventoryChoice, if there is one.
 */
#include "game/inventory/Cell.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/inventory/InventoryChoice.h"
#include "game/inventory/DragDropForInventory.h"
#include "game/inventory/InventoryGrid.h"

namespace game {

int Cell::Place() const { return grid::PlaceFromCellName(node()->Name()); }

char Cell::GridLetter() const {
  const engine::Node* gridNode = node()->Parent();
  // The name is tested before front(), which is undefined on an empty string; '\0' matches neither
  // grid letter.
  return gridNode && !gridNode->Name().empty() ? gridNode->Name().front() : '\0';
}

void Cell::Drop(engine::Node* dragged) {
  if (!dragged || isCard) return;
  if (std::find(anException.begin(), anException.end(), dragged->Name()) != anException.end()) return;
  auto* card = dragged->GetComponent<DragDropForInventory>();
  if (!card || !card->IsDragging()) return;
  // Both names are recorded before the hand-over, so they are already current when DroppedOnCell
  // receives this cell.
  nameCard = dragged->Name();
  nameContainer = node()->Parent() ? node()->Parent()->Name() : std::string();
  card->DroppedOnCell(*this);
}

void Cell::OnPointerClick(engine::PointerEventData&) {
  if (InventoryChoice* choice = InventoryChoice::Of(runtime())) choice->PlaceIn(*this);
}

}  // namespace game

#include "game/inventory/PathfindingForInventory.h"

#include "engine/services/Log.h"

namespace game {

bool PathfindingForInventory::Pathfinding() {
  if (!Card) return false;
  if (LoadNewCardForInventory(dataInventory->Items_Parent)) return true;
  if (LoadNewCardForInventory(dataInventory->Items_Children)) return true;
  engine::Log::Info("Inventory: no room for the card \"" + Card->Name_En() + "\"");
  return false;
}

bool PathfindingForInventory::PathfindingParent() { return Card && LoadNewCardForInventory(dataInventory->Items_Parent); }

bool PathfindingForInventory::PathfindingChildren() {
  return Card && LoadNewCardForInventory(dataInventory->Items_Children);
}

bool PathfindingForInventory::LoadNewCardForInventory(CardList list) {
  if (!Card) return false;
  const int size = Card->SizeIcon();
  if (size != 1 && size != 2) return false;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    // CanPlace is the list rule: the place (and for size 2 the one below, which must exist) is
    // empty and not covered by a size-2 card above it.
    if (CanPlace(list, i, *Card)) {
      list[static_cast<std::size_t>(i)] = Card;  // the place below already holds "Null_Item"
      return true;
    }
  }
  return false;
}

}  // namespace game

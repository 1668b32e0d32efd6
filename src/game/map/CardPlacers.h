// The one-step card placement of the rooms and events that give the hero a card: creating a
// placer with a card places it (the first fitting place of the table, else of the bag; with no
// room the card is not kept). One kind per giver, so each can change on its own later.
#pragma once

#include "game/inventory/PathfindingForInventory.h"

namespace game {

template <int Giver>
class CardPlacer : public PathfindingForInventory {
 public:
  CardPlacer(const AssetItem* card, DataInventory& inventory) : PathfindingForInventory(inventory, card) {
    placed = Pathfinding();
  }
  bool placed = false;
};

using Pathfinding_ForEvent = CardPlacer<0>;
using Pathfinding_Chest = CardPlacer<1>;
using Pathfinding_Magazine = CardPlacer<2>;
using Pathfinding_Trade = CardPlacer<3>;

}  // namespace game

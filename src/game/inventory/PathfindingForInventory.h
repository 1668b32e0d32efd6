// The placement service: puts a new card into the first place of the grids that fits it, the
// battle table first and then the bag. Rooms, chests, level-up events and the run start use it.
#pragma once

#include "game/data/AssetItem.h"
#include "game/data/CardLists.h"
#include "game/data/DataInventory.h"

namespace game {

class PathfindingForInventory {
 public:
  explicit PathfindingForInventory(DataInventory& data, const AssetItem* cardToPlace = nullptr)
      : dataInventory(&data), Card(cardToPlace) {}

  const AssetItem* card() const { return Card; }
  void card(const AssetItem* value) { Card = value; }
  DataInventory& data() const { return *dataInventory; }
  void data(DataInventory& value) { dataInventory = &value; }

  // Places Card on the table if it fits there, else in the bag. False (nothing changed) when
  // it fits nowhere or there is no card.
  bool Pathfinding();
  // Places Card in the table only / the bag only.
  bool PathfindingParent();
  bool PathfindingChildren();
  // The placement rule: scans the places in order and writes Card into the first that fits
  // (size 1: a free place not covered from above; size 2: a free place and the one below it,
  // so never the bottom row). Any other size never fits. True when placed.
  bool LoadNewCardForInventory(CardList list);

 private:
  DataInventory* dataInventory;
  const AssetItem* Card;
};

}  // namespace game

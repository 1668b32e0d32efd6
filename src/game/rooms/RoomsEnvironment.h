// What the room windows of a map scene share: the map's environment, the windows themselves, the
// seam to the Enchantress's spell book, and the rules of handing a card over. One per map scene,
// built with the windows and handed to every room and window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/data/AssetItem.h"
#include "game/data/DataCards.h"
#include "game/data/DataInventory.h"
#include "game/data/DataRooms.h"
#include "game/map/MapEnvironment.h"

namespace engine {
class Node;
}

namespace game {

class Anvil;
class Chest;
class Magazine;
class Trade;
struct GameRecords;

struct RoomsEnvironment {
  explicit RoomsEnvironment(MapEnv mapEnv) : map(std::move(mapEnv)) {}
  RoomsEnvironment(const RoomsEnvironment&) = delete;
  RoomsEnvironment& operator=(const RoomsEnvironment&) = delete;

  MapEnv map;
  engine::Ref<Chest> chest;
  engine::Ref<Magazine> magazine;
  engine::Ref<Anvil> anvil;
  engine::Ref<Trade> trade;
  // The mimic's reveal over the battle: its window and the folder its cards are shown in.
  engine::Ref<engine::Node> mysteryWindow, mysteryFolder;
  // The Enchantress's spell chest: it takes the card she gains and lets her put it into her
  // spell book. Until it is joined, her cards go into the inventory like anyone's.
  std::function<void(const AssetItem&)> openSpellBookChest;
  std::function<bool()> spellBookChestOpen;
  // The episode's dressing of a shown card (the Sharper's second episode hides descriptions).
  std::function<void(engine::Node&)> dressCard;
  void Dress(engine::Node& card) const {
    if (dressCard) dressCard(card);
  }

  GameRecords& Records() const;
  DataRooms& Rooms() const;
  // The hero's English name: "Knight", "Sharper", "Enchantress".
  std::string HeroName() const;
  // Cards the hero gains go to the spell chest, not the inventory.
  bool GivesToSpellBook() const { return HeroName() == "Enchantress" && openSpellBookChest != nullptr; }
  // A room window (or the mimic's reveal) is open. The spell chest is not counted: it covers the
  // map itself, and nothing would give the camera back when it closes.
  bool AnyWindowOpen() const;
  // A window has closed: the map camera takes input again, unless another window or a level-up
  // event still holds it.
  void CameraOnUnlessBusy() const;
  // The key of a room object in the run's room records: its map's level and its platform.
  static RoomKey KeyOf(const engine::Node& roomObject);
};

using RoomsEnv = std::shared_ptr<RoomsEnvironment>;

// Whether `card` would find a free place in the table or the bag, after `leaving` (a card the
// hero gives away, null for none) has left its place.
bool FitsInInventory(const DataInventory& inventory, const AssetItem& card, const AssetItem* leaving,
                     const AssetItem& nullItem);

// The table place, then the bag place, that holds the very record `card`: the table's places are
// 0 to 5, the bag's 6 to 29; -1 when the hero does not hold it.
int PlaceOf(const DataInventory& inventory, const AssetItem* card);

// The worth the bots give a card: its template's base worth for the enemy's choice.
int CardWorth(const DataCards& cards, const AssetItem& card);

}  // namespace game

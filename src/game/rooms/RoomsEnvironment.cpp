/*
 * Answers the questions the rooms share: which window is open, whether the camera may come back,
 * how a room is keyed, and where a card sits or would fit. The answers are worked out from the
 * map's records and the live nodes on each call, with nothing cached here.
 */
#include "game/rooms/RoomsEnvironment.h"

#include "engine/core/Node.h"
#include "game/core/GameContext.h"
#include "game/inventory/PathfindingForInventory.h"
#include "game/map/DynamicCamera.h"
#include "game/map/GlobalEvents.h"
#include "game/rooms/Anvil.h"
#include "game/rooms/Chest.h"
#include "game/rooms/Magazine.h"
#include "game/rooms/Trade.h"

namespace game {

GameRecords& RoomsEnvironment::Records() const { return map->records; }

DataRooms& RoomsEnvironment::Rooms() const { return map->records.dataRooms; }

std::string RoomsEnvironment::HeroName() const {
  const GameRecords& records = Records();
  return records.plot.nowHero ? records.plot.nowHero->Name_en() : records.dataHero.Name_En;
}

bool RoomsEnvironment::AnyWindowOpen() const {
  const auto open = [](const engine::Node* window) { return window && window->ActiveSelf(); };
  return open(chest ? chest->node() : nullptr) || open(magazine ? magazine->node() : nullptr) ||
         open(anvil ? anvil->node() : nullptr) || open(trade ? trade->node() : nullptr) || open(mysteryWindow.Get());
}

// The closing window must already be inactive when this is called, or it still counts as open and
// the camera stays off.
void RoomsEnvironment::CameraOnUnlessBusy() const {
  if (AnyWindowOpen()) return;
  if (map->events && map->events->Running()) return;
  if (map->battleWindow && map->battleWindow->ActiveSelf()) return;
  DynamicCamera::CameraActive(true);
}

// Climbs two parents: the platform, then the level map, whose name carries the level digit at
// index 9. A missing parent gives level 0 or an empty platform name.
RoomKey RoomsEnvironment::KeyOf(const engine::Node& roomObject) {
  const engine::Node* platform = roomObject.Parent();
  const engine::Node* level = platform ? platform->Parent() : nullptr;
  return RoomKey{level ? AssetMap::DigitAt(level->Name(), 9) : 0, platform ? platform->Name() : std::string()};
}

bool FitsInInventory(const DataInventory& inventory, const AssetItem& card, const AssetItem* leaving,
                     const AssetItem& nullItem) {
  // The search runs on a scratch copy, so the hero's own places stay as they are. With 6 table
  // places, a leaving card at place 8 empties bag index 2; one that is null or not held empties
  // nothing.
  DataInventory trial;
  trial.Items_Parent = inventory.Items_Parent;
  trial.Items_Children = inventory.Items_Children;
  const int place = PlaceOf(trial, leaving);
  if (place >= 0 && place < kTablePlaces) trial.Items_Parent[static_cast<std::size_t>(place)] = &nullItem;
  if (place >= kTablePlaces) trial.Items_Children[static_cast<std::size_t>(place - kTablePlaces)] = &nullItem;
  PathfindingForInventory placer(trial, &card);
  return placer.Pathfinding();
}

// Compares addresses, not contents. Table and bag are walked in step, so a record at both bag
// index 1 and table index 3 is reported as 7, not 3.
int PlaceOf(const DataInventory& inventory, const AssetItem* card) {
  if (!card) return -1;
  // The order the trader looks in: place by place, the table's before the bag's.
  for (int index = 0; index < kBagPlaces; ++index) {
    if (index < kTablePlaces && inventory.Items_Parent[static_cast<std::size_t>(index)] == card) return index;
    if (inventory.Items_Children[static_cast<std::size_t>(index)] == card) return kTablePlaces + index;
  }
  return -1;
}

int CardWorth(const DataCards& cards, const AssetItem& card) {
  const CardTemplate* pattern = cards.PatternOf(card);
  return pattern ? pattern->MinWorthCard : 0;
}

}  // namespace game

// What the map's rooms have become during a run, kept as plain values: each chest, shop, anvil
// and trader room by its level and platform (taken, what is left to buy, forged, the trader's
// card), and the hero's card the trade window keeps on offer. The room objects on the map read
// their state from here. Only the kept card outlives a level, so only it is in the run save: the
// save is written on entering a level, before any of its rooms is used, and a continued run
// starts that level as freshly entered.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/data/AssetItem.h"
#include "game/data/AssetMap.h"

namespace game {

// A room of the run: the level of its map (1 to 6) and its platform's name in that map.
struct RoomKey {
  int level = 0;
  std::string platform;
  auto operator<=>(const RoomKey&) const = default;
};

struct RoomState {
  RoomKind kind = RoomKind::Chest;
  // A chest that was opened, an anvil that forged: the room is gone from the map.
  bool used = false;
  // Chest: its card. Trade: the trader's card, none after the trade.
  const AssetItem* card = nullptr;
  // Shop: the offers left and their prices (a third offer of two authored prices costs the second).
  std::vector<const AssetItem*> cards;
  std::vector<int> costCards;
};

class DataRooms {
 public:
  std::map<RoomKey, RoomState> rooms;
  // The hero's card the trade window offers; it stays the offer while the hero holds a card of
  // that name, also across trader rooms.
  const AssetItem* tradeOffer = nullptr;

  // The room's state, made from `initial` the first time the room is seen.
  RoomState& Enter(const RoomKey& key, RoomState initial) { return rooms.try_emplace(key, std::move(initial)).first->second; }
  RoomState* Find(const RoomKey& key) {
    auto it = rooms.find(key);
    return it == rooms.end() ? nullptr : &it->second;
  }
  // A new run: every room as authored, no offer kept.
  void Clear() {
    rooms.clear();
    tradeOffer = nullptr;
  }
};

}  // namespace game

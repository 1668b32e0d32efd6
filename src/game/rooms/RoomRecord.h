// A room's place in the run's room records: the chest, shop, anvil and trader rooms keep what
// they have become there, never in themselves, as plain values of the run. A
// room missing from the records (the first time its map is entered) starts as authored.
#pragma once

#include "game/data/DataRooms.h"
#include "game/rooms/RoomsEnvironment.h"

namespace game {

class RoomRecord {
 public:
  RoomRecord(RoomsEnv rooms, RoomKey key, RoomState authored)
      : rooms_(std::move(rooms)), key_(std::move(key)), authored_(std::move(authored)) {
    State();
  }

  RoomState& State() const { return rooms_->Rooms().Enter(key_, authored_); }
  const RoomKey& Key() const { return key_; }

 protected:
  RoomsEnv rooms_;

 private:
  RoomKey key_;
  RoomState authored_;
};

}  // namespace game

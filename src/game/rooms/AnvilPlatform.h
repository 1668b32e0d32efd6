// An anvil on a platform. When the hero comes to rest there: the quick fade, and 0.25 s later the
// anvil window over the hero's table with the anvil's sound. Closed without forging it stays and
// opens again once the hero has left and come back; a forge removes it for good.
#pragma once

#include "game/data/DataRooms.h"
#include "game/map/RoomPlatform.h"
#include "game/rooms/RoomRecord.h"

namespace game {

class AnvilPlatform : public RoomPlatform, public RoomRecord {
 public:
  AnvilPlatform(RoomsEnv rooms, RoomKey key, RoomState authored)
      : RoomPlatform(rooms->map, RoomKind::Anvil), RoomRecord(rooms, std::move(key), std::move(authored)) {}

  // The position the hero stands at on this anvil's platform.
  Vector2 posPlatform;
  // A forge used this anvil: its record remembers, and the room leaves the map.
  void Forged();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game

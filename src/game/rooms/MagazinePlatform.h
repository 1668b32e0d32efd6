// A shop on a platform. When the hero comes to rest there and it still has offers: the quick
// fade, and 0.25 s later the shop window with the room's own offer and price lists (so what is
// bought stays bought) and the shop's sound. It opens again only after the hero has left it.
#pragma once

#include "game/data/DataRooms.h"
#include "game/map/RoomPlatform.h"
#include "game/rooms/RoomRecord.h"

namespace game {

class MagazinePlatform : public RoomPlatform, public RoomRecord {
 public:
  MagazinePlatform(RoomsEnv rooms, RoomKey key, RoomState authored)
      : RoomPlatform(rooms->map, RoomKind::Shop), RoomRecord(rooms, std::move(key), std::move(authored)) {}

 protected:
  void Update() override;
};

}  // namespace game

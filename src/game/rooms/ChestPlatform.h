// A chest on a platform. When the hero comes to rest there: the quick fade, and 0.25 s later the
// chest's sound, the chest window with the chest's card, and the chest is gone for good (its
// record says so). A continued run starts its level as freshly entered, with the cards the hero
// had then, so the chest is back with its card.
#pragma once

#include "game/data/DataRooms.h"
#include "game/map/RoomPlatform.h"
#include "game/rooms/RoomRecord.h"

namespace game {

class ChestPlatform : public RoomPlatform, public RoomRecord {
 public:
  ChestPlatform(RoomsEnv rooms, RoomKey key, RoomState authored)
      : RoomPlatform(rooms->map, RoomKind::Chest), RoomRecord(rooms, std::move(key), std::move(authored)) {}

  // The chest's card, as the run's record holds it.
  const AssetItem* Card() const { return State().card; }

 protected:
  // Runs after every other Update of the frame has had its say (the chest reacts last).
  void LateUpdate() override;
};

}  // namespace game

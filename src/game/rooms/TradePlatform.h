// A trader on a platform. When the hero comes to rest there: the quick fade, and 0.25 s later the
// trade window with the trader's card against one of the hero's (or no offer, once it has
// traded). It opens again each time the hero comes back.
#pragma once

#include "game/data/DataRooms.h"
#include "game/map/RoomPlatform.h"
#include "game/rooms/RoomRecord.h"

namespace game {

class TradePlatform : public RoomPlatform, public RoomRecord {
 public:
  TradePlatform(RoomsEnv rooms, RoomKey key, RoomState authored)
      : RoomPlatform(rooms->map, RoomKind::Trade), RoomRecord(rooms, std::move(key), std::move(authored)) {}

  // The trader's card as the run's record holds it; none after its trade.
  const AssetItem* tradeCard() const { return State().card; }
  // Written by the trade window: none once the trade is made.
  void TradeCard(const AssetItem* card) { State().card = card; }

 protected:
  void Update() override;
};

}  // namespace game

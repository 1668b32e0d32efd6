#include "game/rooms/RoomPlatforms.h"

#include <memory>

#include "engine/core/Node.h"
#include "game/rooms/AnvilPlatform.h"
#include "game/rooms/ChestPlatform.h"
#include "game/rooms/MagazinePlatform.h"
#include "game/rooms/MimicDeleveryCard.h"
#include "game/rooms/MysteryBox.h"
#include "game/rooms/TradePlatform.h"

namespace game {

namespace {
RoomState Authored(const RoomDefinition& room) {
  RoomState state;
  state.kind = room.kind;
  state.card = room.card;
  state.cards = room.cards;
  state.costCards = room.costCards;
  return state;
}
}  // namespace

void RegisterRoomPlatforms(MapEnvironment& env, const RoomsEnv& rooms) {
  // The map environment holds these builders, and the rooms' environment holds the map's: the
  // builders keep a weak handle so the two do not keep each other alive past the scene (the room
  // windows own the rooms' environment while the scene stands).
  std::weak_ptr<RoomsEnvironment> weak = rooms;
  env.roomBuilders[RoomKind::Chest] = [weak](engine::Node& object, const RoomDefinition& room, MapEnvironment&) -> RoomPlatform* {
    const RoomsEnv shared = weak.lock();
    return shared ? object.AddComponent<ChestPlatform>(shared, RoomsEnvironment::KeyOf(object), Authored(room)) : nullptr;
  };
  env.roomBuilders[RoomKind::Shop] = [weak](engine::Node& object, const RoomDefinition& room, MapEnvironment&) -> RoomPlatform* {
    const RoomsEnv shared = weak.lock();
    return shared ? object.AddComponent<MagazinePlatform>(shared, RoomsEnvironment::KeyOf(object), Authored(room)) : nullptr;
  };
  env.roomBuilders[RoomKind::Anvil] = [weak](engine::Node& object, const RoomDefinition& room, MapEnvironment&) -> RoomPlatform* {
    const RoomsEnv shared = weak.lock();
    return shared ? object.AddComponent<AnvilPlatform>(shared, RoomsEnvironment::KeyOf(object), Authored(room)) : nullptr;
  };
  env.roomBuilders[RoomKind::Trade] = [weak](engine::Node& object, const RoomDefinition& room, MapEnvironment&) -> RoomPlatform* {
    const RoomsEnv shared = weak.lock();
    return shared ? object.AddComponent<TradePlatform>(shared, RoomsEnvironment::KeyOf(object), Authored(room)) : nullptr;
  };
  // A mimic is an enemy room that carries a card, a mystery box, or both.
  RoomBuilder enemy = env.roomBuilders[RoomKind::Enemy];
  env.roomBuilders[RoomKind::Enemy] = [weak, enemy](engine::Node& object, const RoomDefinition& room,
                                                     MapEnvironment& e) -> RoomPlatform* {
    RoomPlatform* built = enemy ? enemy(object, room, e) : nullptr;
    if (const RoomsEnv shared = weak.lock()) {
      if (room.card) object.AddComponent<MimicDeleveryCard>(shared, *room.card);
      if (!room.pool.empty()) object.AddComponent<MysteryBox>(shared, room.pool);
    }
    return built;
  };
}

}  // namespace game

#include "game/rooms/RoomPlatforms.h"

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
  env.roomBuilders[RoomKind::Chest] = [rooms](engine::Node& object, const RoomDefinition& room, MapEnvironment&) -> RoomPlatform* {
    return object.AddComponent<ChestPlatform>(rooms, RoomsEnvironment::KeyOf(object), Authored(room));
  };
  env.roomBuilders[RoomKind::Shop] = [rooms](engine::Node& object, const RoomDefinition& room, MapEnvironment&) -> RoomPlatform* {
    return object.AddComponent<MagazinePlatform>(rooms, RoomsEnvironment::KeyOf(object), Authored(room));
  };
  env.roomBuilders[RoomKind::Anvil] = [rooms](engine::Node& object, const RoomDefinition& room, MapEnvironment&) -> RoomPlatform* {
    return object.AddComponent<AnvilPlatform>(rooms, RoomsEnvironment::KeyOf(object), Authored(room));
  };
  env.roomBuilders[RoomKind::Trade] = [rooms](engine::Node& object, const RoomDefinition& room, MapEnvironment&) -> RoomPlatform* {
    return object.AddComponent<TradePlatform>(rooms, RoomsEnvironment::KeyOf(object), Authored(room));
  };
  // A mimic is an enemy room that carries a card, a mystery box, or both.
  RoomBuilder enemy = env.roomBuilders[RoomKind::Enemy];
  env.roomBuilders[RoomKind::Enemy] = [rooms, enemy](engine::Node& object, const RoomDefinition& room,
                                                      MapEnvironment& e) -> RoomPlatform* {
    RoomPlatform* built = enemy ? enemy(object, room, e) : nullptr;
    if (room.card) object.AddComponent<MimicDeleveryCard>(rooms, *room.card);
    if (!room.pool.empty()) object.AddComponent<MysteryBox>(rooms, room.pool);
    return built;
  };
}

}  // namespace game

// The room builders of the chest, shop, anvil and trader rooms, and the mimic's additions to an
// enemy room that carries a card or a mystery box. The map scene registers them once the room
// windows exist; every room's state lives in the run's room records from the moment it is built.
#pragma once

#include "game/rooms/RoomsEnvironment.h"

namespace game {

void RegisterRoomPlatforms(MapEnvironment& env, const RoomsEnv& rooms);

}  // namespace game

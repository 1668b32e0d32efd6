// Builds a level map object from its content: the map node (named after the map, with the copy
// mark), one platform node per platform with its picture, tap target and neighbour links, and
// each room object as its platform's first child with the room component of its kind.
#pragma once

#include "engine/core/Node.h"
#include "game/data/AssetMap.h"
#include "game/map/MapEnvironment.h"

namespace game {

inline constexpr engine::Vec2 kPlatformSize{230.f, 144.f};
inline constexpr engine::Vec2 kRoomSize{150.f, 150.f};
inline constexpr engine::Vec2 kHeroSize{150.f, 180.f};
// Drawing order of the map's layers.
inline constexpr int kBackgroundOrder = -100;
inline constexpr int kPathOrder = -10;
inline constexpr int kPlatformOrder = 0;
inline constexpr int kRoomOrder = 10;
inline constexpr int kHeroOrder = 20;

// The map node, built inactive under `holder`.
engine::Node* BuildLevelMap(engine::Node& holder, const AssetMap& map, const MapEnv& env);

// The room builders of the rooms this folder owns (enemy, food, teleport) and the inert stand-ins
// of the others; the scene replaces a kind's builder when its window exists.
void RegisterMapRooms(MapEnvironment& env);

}  // namespace game

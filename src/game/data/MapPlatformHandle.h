// Stand-in for a platform object of the adventure map, which records refer to (the enemy
// platform of a battle, the hero's start and goal). The map joins later and replaces the id.
#pragma once

namespace game {

struct MapPlatformHandle {
  int id = -1;  // -1: no platform
  bool IsSet() const { return id >= 0; }
  friend bool operator==(const MapPlatformHandle&, const MapPlatformHandle&) = default;
};

}  // namespace game

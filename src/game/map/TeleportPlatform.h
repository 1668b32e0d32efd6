// The way to the next level: standing on it, the next level's map becomes active (the hero and
// camera placed on it), the run is saved, the level's end and the next one's start are reported,
// and this level's map is removed. The sequence runs once; the quick fade is asked every frame
// the hero stands there until the next map is placed.
#pragma once

#include "game/map/RoomPlatform.h"

namespace game {

class TeleportPlatform : public RoomPlatform {
 public:
  explicit TeleportPlatform(MapEnv env) : RoomPlatform(std::move(env), RoomKind::Teleport) {}

  engine::Ref<engine::Node> rect;  // its position is the trigger (the platform when unset)
  Vector2 posHero;
  bool isActiv = false;

  int GetIdxEpisode() const;
  // The level and option digits of the current map's name; -1 when there is no current map.
  int GetIdxLevel() const;
  int GetOptionLevel() const;
  void LoadAnalytics(bool isLoadLevel);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine LoadMap();
  engine::Node* LevelMap() const;
};

}  // namespace game

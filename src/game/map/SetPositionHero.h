// One per level map: where the hero and the camera stand when the map becomes active (the start
// platform, the camera just above it), the map's camera bounds and background, and the next
// level's map, which the teleport activates.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/AssetMap.h"
#include "game/map/MapEnvironment.h"

namespace game {

class SetPositionHero : public engine::Component {
 public:
  SetPositionHero(MapEnv env, const AssetMap& map) : env_(std::move(env)), map_(&map) {}

  engine::Ref<engine::Node> nextMap;  // none for the last level
  engine::Ref<engine::Node> _startPlatform;
  std::vector<engine::Ref<engine::Node>> _newListPlatforms;
  Vector2 _posHero;
  engine::Vec2 _newPosCamera;  // camera units
  bool _needHideBackground = false;
  std::string mainBackGround;  // the picture shown behind this map

  const AssetMap& Template() const { return *map_; }
  void SetNewPlatformHero();
  void SetStandartParametersForMap();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  MapEnv env_;
  const AssetMap* map_;
};

}  // namespace game

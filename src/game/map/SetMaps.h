// The level maps' holder: when it becomes active it builds the six maps of the run from the
// episode's drawn templates (level 1 first), links each to the next level's, and activates the
// level the run is on. While it is active the game is in its gameplay state.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/map/MapEnvironment.h"

namespace game {

class SetMaps : public engine::Component {
 public:
  explicit SetMaps(MapEnv env) : env_(std::move(env)) {}

  // The level to open (1 to 6); the maps of earlier levels are left out, as if passed.
  int startLevel = 1;

  const std::vector<engine::Ref<engine::Node>>& ListMaps() const { return listMaps; }
  // The scene's map environment (the seams other parts plug into: the run save, rooms).
  MapEnvironment& Environment() const { return *env_; }
  // The active level map, or null.
  engine::Node* CurrentMap() const;
  // Level 1 to 6 of the current map, or 0.
  int CurrentLevel() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  MapEnv env_;
  std::vector<engine::Ref<engine::Node>> listMaps;
};

}  // namespace game

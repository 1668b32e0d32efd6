// A coin on a food platform of the Knight's "Midas" mode: the food is switched off and the
// platform shows a coin instead; the first time the hero stands there it pays 1 to 3 coins,
// refreshes the map's counters and fades away.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "game/data/Vector2.h"
#include "game/map/MapEnvironment.h"

namespace game {

class FoodPlatform;

class ModMidasKnight : public engine::Component {
 public:
  static constexpr engine::Vec2 kMarkerPosition{5.f, 25.f};

  explicit ModMidasKnight(MapEnv env) : env_(std::move(env)) {}

  engine::Prefab coinTemplate;  // the coin marker
  std::string audioTakeMoney = "coin";
  engine::Ref<engine::Node> objParticle;  // the coin marker shown
  Vector2 vectorParentPlatform;
  bool isActiv = false;  // already taken

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Routine FadeAndGo();
  MapEnv env_;
  engine::Ref<FoodPlatform> food_;
};

}  // namespace game

// An enemy waiting on its platform. When the hero comes to rest there the battle starts: the
// platform becomes passable ("S_platform"), the two figures step apart, the quick fade, and the
// battle window opens over the map with the map camera's input off. One battle per enemy room.
#pragma once

#include "engine/ui/Curve.h"
#include "engine/ui/Graphics.h"
#include "game/data/AssetEnemy.h"
#include "game/map/RoomPlatform.h"

namespace game {

class EnemyPlatform : public RoomPlatform {
 public:
  static constexpr float kStepApart = 5.f;

  EnemyPlatform(MapEnv env, const AssetEnemy& enemy) : RoomPlatform(std::move(env), RoomKind::Enemy), EnemyPattern(&enemy) {}

  const AssetEnemy* EnemyPattern;
  engine::Ref<engine::Node> Enemy;     // the enemy figure: this room object
  engine::Ref<engine::Node> nameEnemy;  // hidden when the room starts
  engine::AnimationCurve SpeedCurve = engine::AnimationCurve::EaseOut(0.f, 0.f, 0.25f, 1.f);
  bool isBattle = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine StartBattle();
};

}  // namespace game

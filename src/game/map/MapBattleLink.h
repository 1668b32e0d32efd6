// What the battle window changes on the map under it: the map music fades out while a battle
// runs and back after a win, a won battle removes the beaten enemy's map object, and closing it
// gives the camera its input back (unless a level-up event has just taken it).
#pragma once

#include "engine/core/Component.h"
#include "game/battle/BattleEnvironment.h"
#include "game/map/MapEnvironment.h"

namespace game {

class MapBattleLink : public engine::Component, public IBattleMap {
 public:
  static constexpr float kMusicVolume = 0.3f;

  explicit MapBattleLink(MapEnv env) : env_(std::move(env)) {}

  void FadeMapMusic(float volume) override;
  void RemoveEnemyObject() override;
  void CameraOn() override;
  float MusicVolume() const { return volume_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Fade(float to);
  MapEnv env_;
  std::uint64_t voice_ = 0;
  float volume_ = 0.f;
  engine::RoutineHandle fade_;
};

}  // namespace game

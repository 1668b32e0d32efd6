// The map's hero counters on the main window: the health bar and text, dice, level, experience
// still needed and coins. Refreshing them applies at most one level-up first.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphics.h"
#include "game/battle/BattleEnvironment.h"
#include "game/map/MapEnvironment.h"

namespace game {

class SetCounterMainMap : public engine::Component, public IMapCounters {
 public:
  static constexpr float kBarWidth = 443.7f;

  explicit SetCounterMainMap(MapEnv env) : env_(std::move(env)) {}

  engine::Ref<engine::Node> uiHP_Hero_Red, uiHP_Hero_Black;
  engine::Ref<engine::Text> counterDicey_Hero, counterMoney_Hero, counterHP_Hero, counterLevel_Hero,
      counterToTheNextLevel_Hero;
  int HP_Hero = 0, oldHP_Hero = 0, maxHp_Hero = 0;
  float scrapHp_Hero = 0.f;

  void UpdateCounters() override;
  void SetHp();
  // Run start: no money, level 1, no experience, full health. A continued run overwrites these.
  void ResetForRunStart();

 protected:
  void Start() override;

 private:
  MapEnv env_;
};

}  // namespace game

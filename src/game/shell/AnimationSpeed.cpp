#include "game/shell/AnimationSpeed.h"

#include "engine/core/Runtime.h"
#include "game/data/Settings.h"
#include "game/save/XMLSettings.h"

namespace game {

float AnimationSpeed::WantedScale() const {
  const float speed = XMLSettings::AllowedSpeed(settings_.Speed);
  return hurryHeld && enemyTurn && enemyTurn() ? speed * kHurry : speed;
}

void AnimationSpeed::Apply() {
  engine::Time& time = runtime().time;
  // A stopped clock belongs to whoever stopped it (a pause panel): it is left alone.
  if (time.timeScale == 0.f) return;
  time.timeScale = WantedScale();
}

}  // namespace game

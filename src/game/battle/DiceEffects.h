// The dice marks laid after a random roll: Freeze turns that many of the side's dice into 1s,
// Fire sets that many of them burning. Each uses up the side's value. (The plain version;
// the full marking rules arrive with the effect rules.)
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/battle/BattleEnvironment.h"

namespace game {

class Dicey;
class ParametersEffects;

class DiceEffects : public engine::Component {
 public:
  explicit DiceEffects(BattleEnv env) : env_(std::move(env)) {}

  engine::Ref<ParametersEffects> parametersEffects;
  engine::Ref<Dicey> dicey;

  void Effect_Freeze(bool isHero);
  void Effect_Fire(bool isHero);

 private:
  BattleEnv env_;
};

}  // namespace game

// The dice marks laid after a side's random roll, once every die is in place: Freeze turns dice
// into 1s in the freeze order, then Fire sets distinct random dice burning. The marking follows
// the effect rules; this puts the results on the dice in the area (child order).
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

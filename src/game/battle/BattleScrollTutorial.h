// The scroll hint: shown while the Knight plays one of the first two episodes with more than
// two cards on the table (the row scrolls then).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/battle/BattleEnvironment.h"

namespace game {

class BattleScrollTutorial : public engine::Component {
 public:
  explicit BattleScrollTutorial(BattleEnv env) : env_(std::move(env)) {}
  engine::Ref<engine::Node> scrollTutorial;

 protected:
  void OnEnable() override;

 private:
  BattleEnv env_;
};

}  // namespace game

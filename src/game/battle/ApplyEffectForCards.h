// How Weaken and Shock show on a card: a weakened card's slot takes one random value only (its
// marker sits in the slot area), a shocked card shows its overlay.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/battle/BattleEnvironment.h"

namespace engine {
class Node;
}

namespace game {

class ActivationCards;

class ApplyEffectForCards : public engine::Component {
 public:
  explicit ApplyEffectForCards(BattleEnv env) : env_(std::move(env)) {}

  engine::Ref<engine::Node> mainCell;  // the slot area
  engine::Ref<engine::Node> DelFrame;  // the slot's frame decoration
  std::array<engine::Ref<engine::Node>, 6> weaken;  // value markers 1..6
  engine::Ref<engine::Node> shock;
  engine::Ref<ActivationCards> card;

  // Weakens to a random value, or to `face` (the value the weaken rule drew).
  void Weaken();
  void Weaken(int face);
  void Shock();
  bool IsWeakened() const;
  bool IsShocked() const;

 private:
  BattleEnv env_;
};

}  // namespace game

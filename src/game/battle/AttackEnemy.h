// The enemy's player: when the hero ends a turn it ticks the enemy's poison, plays the enemy's
// dice on the enemy's cards (for now the first card that fits each die), then hands the turn
// back: table cleared, dice cleared, the hero's cards laid, counter advanced, the hero's
// poison ticked and the hero's dice rolled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Battle;
class BattleButton;
class Cards;
class Dicey;
class ScrollCards;
class StateAnimator;
class UICounter;

class AttackEnemy : public engine::Component {
 public:
  static constexpr float kFirstMoveDelay = 2.f;

  engine::Ref<Battle> battle;
  engine::Ref<Dicey> dicey;
  engine::Ref<Cards> cards;
  engine::Ref<ScrollCards> scrollCards;
  engine::Ref<UICounter> uiCounter;
  engine::Ref<StateAnimator> btnLookTable;
  engine::Ref<BattleButton> Btn_EndOfTurn;

  void EnemyAttack();
  bool Attacking() const { return attacking_; }

 private:
  engine::Routine Attack();
  engine::Routine EndOfEnemyTurn();
  bool attacking_ = false;
};

}  // namespace game

// The enemy's player. When the hero ends a turn it ticks the enemy's poison and plays the
// enemy's dice on the enemy's cards as a chain of timed steps: each step draws a card by worth,
// tries the highest die on it, else runs the full search (the enemy search rules), brings the
// card into view, moves the die onto it and activates it; then it continues or ends. The
// turn-end sequence clears the table and hands the battle back to the hero. A side at 0 HP
// stops the turn at once.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Curve.h"
#include "game/battle/BattleEnvironment.h"

namespace engine {
class Animator;
class Button;
class Node;
}

namespace game {

class ActivationCards;
class Battle;
class Cards;
class DragDropForBattle;
class Dicey;
class ScrollCards;
class UICounter;

class AttackEnemy : public engine::Component {
 public:
  explicit AttackEnemy(BattleEnv env) : env_(std::move(env)) {}

  engine::Ref<Battle> battle;
  engine::Ref<Dicey> dicey;
  engine::Ref<Cards> cards;
  engine::Ref<ScrollCards> scrollCards;
  engine::Ref<UICounter> uiCounter;
  engine::Ref<engine::Animator> btnLookTable;
  engine::Ref<engine::Button> Btn_EndOfTurn;
  engine::Ref<engine::Node> Panel_EndStep;
  engine::AnimationCurve speedDice = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve speedCard = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);

  // Starts the enemy's turn (the enemy's dice and cards must be on the table 2 s later).
  void EnemyAttack();
  bool Attacking() const { return attacking_; }

  // The enemy's cards now in its card area (a card in flight has left it), in child order.
  std::vector<ActivationCards*> CardsInArea() const;
  // A card is in view: in one of the area's two view windows, or wholly inside the visible table.
  bool CheckPosCard(const ActivationCards& card) const;
  // Every card glides one card width towards the middle side of the chosen card.
  void DynamicCards(const ActivationCards& card, const std::vector<ActivationCards*>& allCards);

  // What the turn did, for tests and the autoplay log.
  struct Stats {
    int steps = 0, plays = 0, quickPlays = 0, scrolls = 0, burns = 0;
  };
  const Stats& TurnStats() const { return stats_; }

 private:
  engine::Routine Attack();
  engine::Routine EndAttack();
  // False when a burning die's damage ended the battle (the die then stays where it is).
  bool MovDice(ActivationCards& card, DragDropForBattle& die);
  bool EffectFire(DragDropForBattle& die);
  void ActivationCardsWith(ActivationCards& card, DragDropForBattle* die, int numberDice);
  void ClearTable();
  bool TurnStops() const;
  engine::Routine MovCard(engine::Ref<engine::Node> card, float targetX);
  engine::Routine GlideUp(engine::Ref<engine::Node> card);
  engine::Routine GlideDie(engine::Ref<engine::Node> die);

  BattleEnv env_;
  bool attacking_ = false;
  Stats stats_;
};

}  // namespace game

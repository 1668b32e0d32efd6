// The table flip: the hero's row and the enemy's places are 3200 units apart; each flip moves
// the table in two 1600-unit steps and keeps the End-of-turn control closed while the enemy's
// side is shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Curve.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace game {

class UICounter;

class LookTableCards : public engine::Component {
 public:
  static constexpr float kStep = 1600.f;

  engine::Ref<UICounter> uiCounter;
  engine::Ref<engine::Node> folderCards;
  engine::AnimationCurve speedTable = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  engine::Ref<engine::Animator> BtnTables;
  engine::Ref<engine::Button> Btn_EndOfTurn;

  void LookTable_Enemy();
  void LookTable_Hero();
  // The flip button: shows the other side (ignored while a flip runs).
  void Toggle();
  bool ShowingEnemy() const { return showingEnemy_; }
  bool Flipping() const { return flipping_; }

 private:
  engine::Routine Flip(bool toEnemy);
  engine::Routine MoveAll(float dy);
  bool showingEnemy_ = false;
  bool flipping_ = false;
};

}  // namespace game

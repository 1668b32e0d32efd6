// What the player sees answer each blow: numbers that float up from a side (damage, blocked
// damage, healing, poison, short words such as "Dodge"), the enemy's figure flashing and shaking
// when it is hit, and falling and fading when it is beaten. Purely shown: no rule reads it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

class BattleFeedback : public engine::Component {
 public:
  enum class Kind { Damage, Blocked, Heal, Poison, Word };

  static constexpr float kRiseSeconds = 1.1f;
  static constexpr float kRiseDistance = 130.f;

  // Where each side's numbers start (window coordinates), and the enemy's figure.
  engine::Vec2 heroAnchor, enemyAnchor;
  engine::Ref<engine::Image> enemyFigure;

  // A number or word floating up from the side; a few at once stand side by side.
  void Show(bool onHero, Kind kind, const std::string& text);
  // The enemy's figure flashes red and shakes.
  void HitEnemyFigure();
  // The enemy's figure falls and fades out.
  void DefeatEnemyFigure();
  // Puts the figure back as it was when the battle opened.
  void ResetEnemyFigure();

  // What floats now, for tests and the state dump: the texts, oldest first.
  std::vector<std::string> Floating() const;

 protected:
  void OnEnable() override;

 private:
  engine::Routine Rise(engine::Ref<engine::Node> label);
  engine::Routine Shake();
  engine::Routine Fall();
  void RememberFigure();
  engine::Vec2 figureHome_;
  bool figureKnown_ = false;
  int sequence_ = 0;
};

}  // namespace game

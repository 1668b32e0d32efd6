// The End-of-turn control's look follows whether it takes taps: half faded the moment it refuses
// them, brightening back to full (0.05 every 0.03 s) once it takes them again. Nothing else writes
// the control's opacity, so what the player sees is what a tap does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace game {

class EndOfTurnLook : public engine::Component {
 public:
  static constexpr float kRefusing = 0.5f;
  static constexpr float kBrightenPerSecond = 0.05f / 0.03f;

  engine::Ref<engine::Button> button;
  engine::Ref<engine::CanvasGroup> group;

  // True while the control looks ready (brighter than the refusing look).
  bool LooksReady() const;

 protected:
  void LateUpdate() override;
};

}  // namespace game

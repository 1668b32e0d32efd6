// The opening monologue: the guide's first lines over the still map. Each tap on the bubble
// brings the next line; after the last the screen blinks dark, the map script takes over and
// this object removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace game {

class DynamicCamera;
class HalperDialog;
class TutorialEventFireBase;

class ControllerStartDialog : public engine::Component {
 public:
  static constexpr double kCloseSeconds = 0.25;

  engine::Ref<HalperDialog> halperDialog;
  engine::Ref<DynamicCamera> camera;
  engine::Ref<TutorialEventFireBase> firebase;
  engine::Ref<engine::Node> gameMapDialog;  // the map script's object, inactive until the end
  engine::Ref<engine::Animator> blackout;

  // Bound to the bubble's click: the bubble leaves; the next line comes, or the monologue closes.
  void OnBubbleClick();
  void TextSpawn();
  void TextDelete();
  bool Closing() const { return closing_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Close();
  bool closing_ = false;
};

}  // namespace game

// A pressable element: a click fires onClick when the button and every opacity group above it are
// interactable and block hits. While pressed, the target graphic is tinted darker.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"

namespace engine {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  // The authored wiring of the button; listeners run in order on each accepted click.
  Event<> onClick;
  // A button that is not interactable ignores presses and clicks.
  bool interactable = true;
  // Multiplies the target graphic's colour while pressed; white disables the tint.
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.f};
  // The graphic tinted on press; the node's own Graphic when left empty at Awake.
  Ref<Graphic> targetGraphic;

  // Own flag, active and enabled, and every CanvasGroup above allows interaction and blocks hits
  // (a group that lets hits through leaves nothing a tap could reach).
  bool IsInteractable() const;
  // Fires onClick as a tap would (scripted play, tests); returns whether it fired.
  bool Click();
  bool Pressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void ReleaseTint();

  bool pressed_ = false;
  Color untinted_;
  Color tinted_;
};

}  // namespace engine

// An on/off switch (sound, music, options): a click flips it, onValueChanged reports the new value,
// and the checkmark node is shown only while it is on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Toggle : public Component, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  bool interactable = true;
  // Shown while on, hidden while off (may be empty).
  Ref<Node> checkmark;

  bool IsOn() const { return isOn_; }
  // Sets the value; onValueChanged fires only when it changes.
  void SetIsOn(bool on);
  // Sets the value without notifying (restoring saved settings).
  void SetIsOnWithoutNotify(bool on);
  // Own flag, active and enabled, and every CanvasGroup above allows interaction and blocks hits
  // (as for Button: a scripted click refuses what a tap could not reach).
  bool IsInteractable() const;

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Awake() override { ShowCheckmark(); }

 private:
  void ShowCheckmark();
  bool isOn_ = false;
};

}  // namespace engine

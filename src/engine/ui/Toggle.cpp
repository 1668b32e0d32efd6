#include "engine/ui/Toggle.h"

#include "engine/ui/Graphics.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowCheckmark();
}

bool Toggle::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  // The Button's rule: a group that lets hits through leaves nothing a tap could reach.
  const GroupState groups = ComputeGroupState(*node());
  return groups.interactable && groups.blocksRaycasts;
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowCheckmark() {
  if (Node* mark = checkmark.Get()) mark->SetActive(isOn_);
}

}  // namespace engine

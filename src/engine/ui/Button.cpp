#include "engine/ui/Button.h"

namespace engine {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = node()->GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  // A group that lets hits through makes the button untappable, so a scripted click must refuse too.
  const GroupState groups = ComputeGroupState(*node());
  return groups.interactable && groups.blocksRaycasts;
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable() || pressed_) return;
  pressed_ = true;
  if (Graphic* g = targetGraphic.Get()) {
    untinted_ = g->color;
    tinted_ = {untinted_.r * pressedTint.r, untinted_.g * pressedTint.g, untinted_.b * pressedTint.b,
               untinted_.a * pressedTint.a};
    g->color = tinted_;
  }
}

void Button::ReleaseTint() {
  if (!pressed_) return;
  pressed_ = false;
  // Restore only if nobody recoloured the graphic meanwhile: game code owns its colour.
  if (Graphic* g = targetGraphic.Get(); g && g->color == tinted_) g->color = untinted_;
}

void Button::OnPointerUp(PointerEventData&) { ReleaseTint(); }

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::OnDisable() { ReleaseTint(); }

}  // namespace engine

#include "game/tutorial/TutorialDice.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphics.h"

namespace game {

void TutorialDice::OnBeginDrag(engine::PointerEventData&) {
  if (!draggable || !IsActiveAndEnabled()) return;
  dragging_ = true;
  startParent_ = node()->Parent();
  // It keeps its place among the board's dice: their order is what tells the board which is missing.
  if (auto* group = node()->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
}

void TutorialDice::OnDrag(engine::PointerEventData& data) {
  if (!dragging_) return;
  const float scale = canvas && canvas->scaleFactor > 0.f ? canvas->scaleFactor : 1.f;
  node()->transform.position = node()->transform.position + data.delta / scale;
}

void TutorialDice::OnEndDrag(engine::PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  if (auto* group = node()->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
  // Not taken by the card: back to its place on the board.
  if (node()->Parent() == startParent_.Get()) node()->transform.position = homePosition;
}

}  // namespace game

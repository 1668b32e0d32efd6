/*
 * Slides a row of offers so that it comes to rest on one of the listed positions. Dragging moves
 * the content directly; letting go selects the nearest position, and Update then eases the content
 * there.
 */
#include "game/rooms/ScrollOffers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"

namespace game {

void ScrollOffers::SnapTo(int index) {
  if (PosBinding.empty()) return;
  selected = std::clamp(index, 0, static_cast<int>(PosBinding.size()) - 1);
}

void ScrollOffers::JumpTo(int index) {
  SnapTo(index);
  if (content && !PosBinding.empty()) content->transform.position.x = PosBinding[static_cast<std::size_t>(selected)].x;
}

// On a tie the lower index wins, since only a strictly smaller distance replaces it.
int ScrollOffers::Nearest() const {
  if (!content || PosBinding.empty()) return 0;
  int best = 0;
  for (int i = 1; i < static_cast<int>(PosBinding.size()); ++i)
    if (std::abs(PosBinding[static_cast<std::size_t>(i)].x - content->transform.position.x) <
        std::abs(PosBinding[static_cast<std::size_t>(best)].x - content->transform.position.x))
      best = i;
  return best;
}

float ScrollOffers::CanvasScale() const {
  const auto* canvas = node()->GetComponentInParent<engine::Canvas>();
  return canvas && canvas->scaleFactor > 0.f ? canvas->scaleFactor : 1.f;
}

void ScrollOffers::OnBeginDrag(engine::PointerEventData&) { dragging_ = true; }

// Pointer movement is divided by the canvas scale: a delta of 30 at scale 2 moves the content 15
// units.
void ScrollOffers::OnDrag(engine::PointerEventData& data) {
  if (content) content->transform.position.x += data.delta.x / CanvasScale();
}

void ScrollOffers::OnEndDrag(engine::PointerEventData&) {
  dragging_ = false;
  SnapTo(Nearest());
}

void ScrollOffers::Update() {
  if (dragging_ || !content || PosBinding.empty()) return;
  const float target = PosBinding[static_cast<std::size_t>(std::clamp(selected, 0, static_cast<int>(PosBinding.size()) - 1))].x;
  float& x = content->transform.position.x;
  // Capped at 1 so that a long frame lands on the target instead of overshooting; the last half
  // unit is closed at once, since easing alone only creeps nearer.
  const float k = std::min(1.f, kSnapSpeed * runtime().time.deltaTime);
  x += (target - x) * k;
  if (std::abs(target - x) < 0.5f) x = target;
}

}  // namespace game

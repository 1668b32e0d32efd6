/*
 * Every frame with doors refreshes selectedID, then eases the row toward that door unless the
 * group, a drag or a fast coast holds it back.
 */
#include "game/menus/DoorScroller.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/ScrollRect.h"

namespace game {

int DoorScroller::Nearest() const {
  if (!content || doorX.empty()) return 0;
  const float x = content->transform.position.x;
  int best = 0;
  // With the content at -300 and doors at 0, 320 and 640 the distances are 300, 20 and 340, so
  // door 1 wins; a tie keeps the lower index.
  for (std::size_t i = 1; i < doorX.size(); ++i)
    if (std::fabs(x + doorX[i]) < std::fabs(x + doorX[static_cast<std::size_t>(best)])) best = static_cast<int>(i);
  return best;
}

void DoorScroller::LateUpdate() {
  if (!content || doorX.empty()) return;
  selectedID = Nearest();
  if (group && !group->blocksRaycasts) return;  // something else moves the row now
  if (scrollRect) {
    if (scrollRect->Dragging() || std::fabs(scrollRect->velocity.x) > kCoastSpeed) return;
    scrollRect->StopMovement();
  }
  float& x = content->transform.position.x;
  const float target = -doorX[static_cast<std::size_t>(selectedID)];
  // The cap stops a long frame from overshooting.
  const float step = std::min(1.f, kSnapSpeed * runtime().time.deltaTime);
  x += (target - x) * step;
  if (std::fabs(target - x) < 0.05f) x = target;
}

}  // namespace game

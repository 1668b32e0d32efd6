/*
 * Finds the highest open door and slides the row of doors until it is centred, in one routine that
 * Start begins. Raycasts on the row are off during the glide and come back before glided_ is set.
 */
#include "game/menus/QuickSearchDoor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphics.h"
#include "game/menus/ActivationsRoom.h"

namespace game {

void QuickSearchDoor::Start() { glide_ = StartRoutine(Search(), "QuickSearchDoor.Search"); }

engine::Routine QuickSearchDoor::Search() {
  co_await engine::Wait(kStartDelaySeconds);
  idxLastDoor = 0;
  // Searched from the back, so the first hit is the highest: index 2 gives door 3.
  for (int i = static_cast<int>(allDoors.size()) - 1; i >= 0; --i)
    if (allDoors[static_cast<std::size_t>(i)] && allDoors[static_cast<std::size_t>(i)]->IsActivRoom()) {
      idxLastDoor = i + 1;
      break;
    }
  if (idxLastDoor == 0) {
    // There is no door to glide to (its index would be -1): door 1 stays in front.
    engine::Log::Warning("QuickSearchDoor: no episode door is open; door 1 stays in front");
    co_return;
  }
  if (idxLastDoor == 1 || !contentRect) co_return;
  engine::Node* door = allDoors[static_cast<std::size_t>(idxLastDoor - 1)]->node();
  if (scroll) scroll->blocksRaycasts = false;
  float t = 0.f;
  while (contentRect && door) {
    float& x = contentRect->transform.position.x;
    const float doorX = door->transform.position.x;
    // The row is centred when x equals -doorX. Each frame covers a share of what is left: from 0
    // toward -900, a curve value of 0.5 moves it to -450.
    x += (-doorX - x) * std::clamp(curve.Evaluate(t), 0.f, 1.f);
    if (std::fabs(doorX + x) < 0.1f) break;
    co_await engine::NextFrame();
    t += runtime().time.deltaTime * 0.5f;
    if (t >= 1.f) break;
  }
  if (scroll) scroll->blocksRaycasts = true;
  glided_ = true;
}

}  // namespace game

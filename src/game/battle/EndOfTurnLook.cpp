#include "game/battle/EndOfTurnLook.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"

namespace game {

bool EndOfTurnLook::LooksReady() const { return group && group->alpha > kRefusing; }

void EndOfTurnLook::LateUpdate() {
  if (!button || !group) return;
  if (!button->IsInteractable()) {
    group->alpha = kRefusing;
    return;
  }
  if (group->alpha < kRefusing) group->alpha = kRefusing;
  // The first accepting frame already shows a step up, so a ready control never looks refused.
  group->alpha = std::min(1.f, group->alpha + std::max(runtime().time.deltaTime, 1.f / 60.f) * kBrightenPerSecond);
}

}  // namespace game

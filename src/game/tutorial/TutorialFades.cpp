/*
 * Moves an opacity group's alpha toward a target frame by frame, and switches or queries whether a
 * node takes taps. Both the switch and the query look for a button first and fall back to the
 * opacity group.
 */
#include "game/tutorial/TutorialFades.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"

namespace game::tutorial {

engine::Routine FadeGroup(engine::Runtime& runtime, engine::Ref<engine::CanvasGroup> group, float target, float rate,
                          double delaySeconds) {
  if (delaySeconds > 0.0) co_await engine::Wait(delaySeconds);
  while (group && group->alpha != target) {
    const float step = rate * static_cast<float>(runtime.time.deltaTime);
    // The clamp lands exactly on the target, which makes the float comparisons a sure end: from
    // 0.95 toward 1 with a step of 0.1, min gives 1.
    group->alpha = group->alpha < target ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
    if (group->alpha == target) break;
    co_await engine::NextFrame();
  }
}

void SetClickable(engine::Node* node, bool clickable) {
  if (!node) return;
  if (auto* button = node->GetComponent<engine::Button>()) {
    // A button that takes no clicks lets taps through to what lies beneath it.
    button->interactable = clickable;
    if (auto* picture = node->GetComponent<engine::Image>()) picture->raycastTarget = clickable;
    // With a button present, only switching on touches the group; switching off leaves its flags
    // alone.
    if (auto* group = node->GetComponent<engine::CanvasGroup>(); group && clickable) {
      group->interactable = true;
      group->blocksRaycasts = true;
    }
    return;
  }
  if (auto* group = node->GetComponent<engine::CanvasGroup>()) {
    group->interactable = clickable;
    group->blocksRaycasts = clickable;
  }
}

bool Clickable(const engine::Node* node) {
  if (!node) return false;
  if (auto* button = node->GetComponent<engine::Button>()) return button->IsInteractable();
  if (auto* group = node->GetComponent<engine::CanvasGroup>()) return group->interactable && group->blocksRaycasts;
  return false;
}

}  // namespace game::tutorial

// The fades and click switches the tutorial's script uses on its authored groups: a group fades
// toward an alpha at a rate in alpha units per second; "takes clicks" switches a control's button
// (or, for a group without a button, its opacity group) on or off.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphics.h"

namespace engine {
class Node;
class Runtime;
}  // namespace engine

namespace game::tutorial {

inline constexpr float kFadeRate = 1.5f;        // alpha units per second
inline constexpr float kCursorRemoveRate = 2.f;  // a removed cursor group fades this fast, then goes

// Fades the group to `target`; ends at once when the group is gone.
engine::Routine FadeGroup(engine::Runtime& runtime, engine::Ref<engine::CanvasGroup> group, float target,
                          float rate = kFadeRate, double delaySeconds = 0.0);
// Switches whether the node takes taps: a button's interactable flag and picture hits (taps then
// reach what lies beneath), or else the node's opacity group's flags.
void SetClickable(engine::Node* node, bool clickable);
bool Clickable(const engine::Node* node);

}  // namespace game::tutorial

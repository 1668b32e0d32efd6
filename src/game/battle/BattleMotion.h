// Step-wise movements shared by dice and cards: each frame the element moves from where it is
// toward a target by the clamped curve value of a timer, until the timer reaches its end.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Curve.h"

namespace game {

// Timer advances `ratePerSecond` each second and stops at `until` (1 for a full move).
engine::Routine MoveByCurve(engine::Ref<engine::Node> node, engine::Vec2 target, float ratePerSecond,
                            engine::AnimationCurve curve, float until = 1.f);

}  // namespace game

/*
 * Moves a node by repeated short steps, one a frame, and stops early once the node is gone.
 */
#include "game/battle/BattleMotion.h"

#include "engine/core/Runtime.h"

namespace game {

engine::Routine MoveByCurve(engine::Ref<engine::Node> node, engine::Vec2 target, float ratePerSecond,
                            engine::AnimationCurve curve, float until) {
  float timer = 0.f;
  while (node) {
    timer += node->runtime().time.deltaTime * ratePerSecond;
    node->transform.position = engine::Vec2::Lerp(node->transform.position, target, curve.Evaluate(timer));
    // Tested after the move, so the frame that reaches `until` still counts.
    if (timer >= until) break;
    co_await engine::NextFrame();
  }
}

}  // namespace game

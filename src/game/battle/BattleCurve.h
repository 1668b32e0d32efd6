// The easing curves the battle's movements and fades follow. A small stand-in with the same
// Evaluate(t) as the editor-style keyframe curve, so the two are interchangeable.
#pragma once

#include <algorithm>

namespace game {

struct BattleCurve {
  enum class Shape { Linear, EaseInOut, EaseOut };
  Shape shape = Shape::EaseInOut;

  float Evaluate(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    switch (shape) {
      case Shape::Linear: return t;
      case Shape::EaseOut: return 1.f - (1.f - t) * (1.f - t);
      case Shape::EaseInOut: return t * t * (3.f - 2.f * t);
    }
    return t;
  }
  static BattleCurve Linear() { return {Shape::Linear}; }
  static BattleCurve EaseInOut() { return {Shape::EaseInOut}; }
  static BattleCurve EaseOut() { return {Shape::EaseOut}; }
};

}  // namespace game

// Orthographic camera for the world (map) space drawn beneath the UI canvas. Its node's world
// position is the centre of the view; orthographicSize is half the view's height in world units.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5.f;
  Color background = Color::Hex(0x1b1f2a);

  Vec2 Position() const { return node()->WorldPosition(); }
  // Screen pixels (origin bottom-left, y up) to world units, for a screen of the given size.
  Vec2 ScreenToWorld(Vec2 screen, Vec2 screenSize) const {
    const float unitsPerPixel = 2.f * orthographicSize / screenSize.y;
    return Position() + (screen - screenSize * 0.5f) * unitsPerPixel;
  }
  Vec2 WorldToScreen(Vec2 world, Vec2 screenSize) const {
    const float pixelsPerUnit = screenSize.y / (2.f * orthographicSize);
    return (world - Position()) * pixelsPerUnit + screenSize * 0.5f;
  }
};

}  // namespace engine

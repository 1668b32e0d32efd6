// Orthographic camera for the world (map) space drawn beneath the UI canvases. Its node's world
// position is the centre of the view; orthographicSize is half the view's height in world units.
// Several cameras may look at the world at once: each active, enabled one draws the world sprites
// of the layers in its culling mask, the lowest depth first (ties in tree order), and pointer hits go
// through them from the top down. The lowest camera's background fills the game area.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {

// Kind bit of cameras (Component::KindBits); the UI's bits (engine/ui/Graphics.h) use the low ones.
inline constexpr std::uint32_t kCameraKind = 1u << 16;

class Camera : public Component {
 public:
  Camera() { AddKindBits(kCameraKind); }

  float orthographicSize = 5.f;
  Color background = Color::Hex(0x1b1f2a);
  // Draw order among cameras: lower first, so a higher one draws over it.
  int depth = 0;
  // The node layers (Node::Layer, 0..31) whose sprites this camera draws and hits: bit n for layer n.
  std::uint32_t cullingMask = 0xffffffffu;

  // Whether a sprite on a node of `layer` is seen by this camera.
  bool Sees(int layer) const { return layer < 0 || layer > 31 || ((cullingMask >> layer) & 1u) != 0; }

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
  // World units to screen pixels as a matrix, for a screen of the given size.
  Affine2 WorldToScreenMatrix(Vec2 screenSize) const {
    const float ppu = screenSize.y / (2.f * orthographicSize);
    const Vec2 p = Position();
    return {ppu, 0.f, 0.f, ppu, screenSize.x * 0.5f - p.x * ppu, screenSize.y * 0.5f - p.y * ppu};
  }
};

}  // namespace engine

// Drawable UI elements and groups: the canvas (screen-space root), opacity groups, clip masks,
// images, texts, and world-space sprites for the map. These hold what is drawn and hit; the draw
// list (DrawList.h) reads them once a frame, the game writes them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {

// Kind bits of the UI's components (Component::KindBits): hot walks (raycasts, drawing) test these
// instead of dynamic_cast. A subclass of Graphic inherits the Graphic bit.
namespace ui_kind {
inline constexpr std::uint32_t kCanvas = 1u << 0;
inline constexpr std::uint32_t kCanvasGroup = 1u << 1;
inline constexpr std::uint32_t kGraphic = 1u << 2;
inline constexpr std::uint32_t kSpriteRenderer = 1u << 3;
inline constexpr std::uint32_t kWorldHitTarget = 1u << 4;
inline constexpr std::uint32_t kImage = 1u << 5;
inline constexpr std::uint32_t kText = 1u << 6;
inline constexpr std::uint32_t kRectMask = 1u << 7;
}  // namespace ui_kind

// A screen-space root. Canvas units: reference size 1080 x 1920, origin at the centre, y up.
// scaleFactor = screen pixels per canvas unit; the front end sets it from the window size.
class Canvas : public Component {
 public:
  Canvas() { AddKindBits(ui_kind::kCanvas); }
  static constexpr Vec2 kReferenceSize{1080.f, 1920.f};
  int sortingOrder = 0;
  float scaleFactor = 1.f;
  // Screen size in pixels that scaleFactor was computed for (origin bottom-left, y up).
  Vec2 screenSize{1080.f, 1920.f};

  // Fits the reference rectangle into the screen (letterboxed) and returns the new factor.
  float FitToScreen(Vec2 screenPixels) {
    screenSize = screenPixels;
    scaleFactor = std::min(screenPixels.x / kReferenceSize.x, screenPixels.y / kReferenceSize.y);
    if (scaleFactor <= 0.f) scaleFactor = 1.f;
    return scaleFactor;
  }
  // Screen pixels (origin bottom-left) to canvas units and back.
  Vec2 ScreenToCanvas(Vec2 screen) const { return (screen - screenSize * 0.5f) / scaleFactor; }
  Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * scaleFactor + screenSize * 0.5f; }
};

// Opacity group: alpha multiplies down the tree; interactable and blocksRaycasts flags apply to
// everything below. ignoreParentGroups starts a fresh product here.
class CanvasGroup : public Component {
 public:
  CanvasGroup() { AddKindBits(ui_kind::kCanvasGroup); }
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Base of drawn elements: a colour (tint) and whether it receives pointer hits.
class Graphic : public Component {
 public:
  Graphic() { AddKindBits(ui_kind::kGraphic); }
  Color color = Color::White();
  bool raycastTarget = true;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Clips what is drawn and hit below its node (its children's subtrees) to the node's rectangle, as
// bounds on the canvas; masks inside masks clip to where both allow.
class RectMask : public Component {
 public:
  RectMask() { AddKindBits(ui_kind::kRectMask); }
};

// A picture by name, drawn into the node's rectangle and tinted by colour.
class Image : public Graphic {
 public:
  Image() { AddKindBits(ui_kind::kImage); }
  explicit Image(std::string spriteName, Color tint = Color::White()) : sprite(std::move(spriteName)) {
    AddKindBits(ui_kind::kImage);
    color = tint;
  }
  std::string sprite;  // picture registry name; empty draws a plain rectangle of the colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.f;   // for Filled: fraction shown, from the left / bottom
  bool preserveAspect = false;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A text drawn in the node's rectangle, wrapped to its width.
class Text : public Graphic {
 public:
  Text() {
    AddKindBits(ui_kind::kText);
    raycastTarget = false;
  }
  explicit Text(std::string s, float size = 48.f, Color tint = Color::White()) : text(std::move(s)), fontSize(size) {
    AddKindBits(ui_kind::kText);
    raycastTarget = false;
    color = tint;
  }
  std::string text;
  float fontSize = 48.f;  // canvas units
  TextAlign alignment = TextAlign::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  Color outline = Color::Clear();  // drawn behind the glyphs when its alpha > 0
};

// A picture in world (map) space; size in world units, drawn beneath the UI through the camera.
class SpriteRenderer : public Component {
 public:
  SpriteRenderer() { AddKindBits(ui_kind::kSpriteRenderer); }
  std::string sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  bool flipX = false;
};

// Walks opacity groups from the node up to its canvas.
struct GroupState {
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
inline GroupState ComputeGroupState(const Node& node) {
  GroupState s;
  for (const Node* n = &node; n; n = n->Parent()) {
    bool isCanvas = false;
    for (auto& c : n->Components()) {
      const std::uint32_t kind = c->KindBits();
      isCanvas = isCanvas || (kind & ui_kind::kCanvas) != 0;
      if (!(kind & ui_kind::kCanvasGroup)) continue;
      const auto* g = static_cast<const CanvasGroup*>(c.get());
      if (!g->Enabled()) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      if (g->ignoreParentGroups) return s;
    }
    if (isCanvas) break;
  }
  return s;
}

}  // namespace engine

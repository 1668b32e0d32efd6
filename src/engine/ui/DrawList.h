// The one list of what is drawn, in draw order, built from the tree once a frame after LateUpdate:
// the front end paints exactly this list and the pointer raycast hits from it (from the top), so a
// tap can only land on what is drawn there, and a test can read draw order and hit order without a
// window (NullPainter below).
//
// The list is made of layers: first one per world camera (its world sprites and hit areas, sorted by
// sortingOrder, the lowest camera depth first), then one per canvas (in sortingOrder, ties in tree
// order), each canvas's elements in tree order: a node's graphics in component order, then its
// children's subtrees, the last child on top. Every item knows its node, its matrix into the layer's
// units, the opacity of the groups above it multiplied, its picture or text, its tint, its clip, whether
// it takes hits, its layer, and its subtree's bounds: the raycast skips whole subtrees that cannot hold
// the point.
//
// The rules, once for drawing and hitting alike:
// - an inactive node, a disabled component, or a disabled Canvas draws and hits nothing;
// - opacity groups multiply down the tree (ignoreParentGroups starts afresh); a subtree whose groups
//   multiply to zero opacity is neither drawn nor hit;
// - a group that does not block raycasts makes its subtree unhittable (still drawn);
// - a graphic takes hits when raycastTarget is set, even with a transparent colour;
// - a RectMask clips drawing and hits in its node's subtree to the node's rectangle (as bounds);
// - canvases are found at any depth outside other canvases (a canvas inside a canvas is content of
//   the outer one); world sprites and hit areas are those outside every canvas;
// - world layers need a camera (active, enabled, orthographicSize > 0); a camera sees the node layers
//   in its cullingMask.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {

class Runtime;
class Component;
class Camera;
class Canvas;

enum class DrawKind : std::uint8_t {
  Group,    // a node that only holds other items (its subtree's bounds), nothing of its own
  Image,    // an engine::Image
  Text,     // an engine::Text
  Sprite,   // an engine::SpriteRenderer (world units)
  HitArea,  // hit, never drawn: another Graphic, or a WorldHitTarget
};

struct DrawItem {
  Node* node = nullptr;
  // The Image, Text, SpriteRenderer, Graphic or WorldHitTarget; null for a group.
  Component* component = nullptr;
  // The picture's name (images and sprites) or the text (texts); null otherwise.
  const std::string* picture = nullptr;
  const std::string* text = nullptr;
  // The node's own coordinates to the layer's units (canvas units, or world units).
  Affine2 matrix;
  // The node's rectangle in its own coordinates.
  Rect local;
  // Bounds, in layer units, of everything drawn in this item's subtree, and of everything that
  // takes hits there (clips applied; empty when nothing can be hit).
  Rect subtreeBounds;
  Rect hitBounds;
  Color tint;           // the component's colour
  float alpha = 1.f;    // the opacity groups above, multiplied
  std::uint32_t end = 0;     // one past the last item of this item's subtree
  std::int32_t clip = -1;    // index into DrawList::Clips(), -1 when not clipped
  std::uint16_t layer = 0;   // index into DrawList::Layers()
  DrawKind kind = DrawKind::Group;
  bool hit = false;     // takes pointer hits over its rectangle
  bool drawn = false;   // paints something (a visible colour, a picture or a text)

  // Whether a point in layer units lies on the item's own rectangle (and inside its clip).
  bool Holds(Vec2 layerPoint, const std::vector<Rect>& clips) const;
};

struct DrawLayer {
  enum class Kind : std::uint8_t { World, Canvas };
  Kind kind = Kind::Canvas;
  Camera* camera = nullptr;  // World
  Canvas* canvas = nullptr;  // Canvas
  Node* node = nullptr;      // the camera's or the canvas's node
  // Canvas: the world matrix of what lies above the canvas node (identity for a root), so layer
  // units are the canvas node's parent's.
  Affine2 parent;
  // World: where the camera was and how much it showed when the list was built.
  Vec2 cameraPosition;
  float orthographicSize = 0.f;
  std::uint32_t begin = 0, end = 0;  // its items
  int order = 0;                     // sortingOrder (canvas) or depth (camera)

  // Layer units to screen pixels (origin bottom-left, y up) and back, for a screen of that size
  // (cameras; a canvas keeps its own scale and screen size, see Canvas::FitToScreen).
  Affine2 ToScreen(Vec2 screenSize) const;
  Vec2 FromScreen(Vec2 screen, Vec2 screenSize) const;
};

// What paints a list: the SDL renderer, or a NullPainter in tests.
class IDrawPainter {
 public:
  virtual ~IDrawPainter() = default;
  virtual void BeginLayer(const DrawLayer& /*layer*/) {}
  // Each drawn item (groups, hit areas and invisible items are left out), in draw order.
  virtual void Paint(const DrawItem& item, const DrawLayer& layer) = 0;
};

// Paints nothing; keeps what it was given, in order.
class NullPainter final : public IDrawPainter {
 public:
  struct Entry {
    Node* node;
    DrawKind kind;
    std::uint16_t layer;
    float alpha;
  };
  std::vector<Entry> painted;
  void Paint(const DrawItem& item, const DrawLayer&) override { painted.push_back({item.node, item.kind, item.layer, item.alpha}); }
  // The painted nodes' names, in order.
  std::vector<std::string> Names() const;
};

class DrawList {
 public:
  explicit DrawList(Runtime& runtime) : runtime_(runtime) {}
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  // The runtime's list (one per runtime).
  static DrawList& Of(Runtime& runtime);

  // Brings the list up to date, and returns it. Inside a frame the list built after the last
  // LateUpdate stands (the input phase hits what the previous frame drew) until the tree's shape
  // changes (Runtime::TreeVersion) or Invalidate() is called (the event system does after running
  // handlers); outside a frame (tests, tools, a screenshot between frames) it is built afresh on
  // each call, so changes made between calls are seen.
  DrawList& Current();
  // Builds the list now from the tree as it stands.
  void Build();
  // Makes the next Current() build again.
  void Invalidate() { valid_ = false; }

  const std::vector<DrawItem>& Items() const { return items_; }
  const std::vector<DrawLayer>& Layers() const { return layers_; }
  // Clip rectangles in the layer's units.
  const std::vector<Rect>& Clips() const { return clips_; }
  // What fills the game area beneath everything: the lowest camera's background, if any.
  bool HasBackground() const { return hasBackground_; }
  Color Background() const { return background_; }
  // How many times the list was built (tests).
  std::size_t BuildCount() const { return builds_; }

  // Hands every drawn item to the painter, in draw order.
  void Paint(IDrawPainter& painter) const;

  // The topmost node that takes hits at a screen point (screen pixels, origin bottom-left, y up):
  // canvases from the top, then the world through the cameras from the top. `screenSize` maps the
  // point for cameras; `onlyCamera`, when set, is the one camera world hits go through. Reads the list
  // as it is (call Current() first).
  Node* Raycast(Vec2 screen, Vec2 screenSize, const Camera* onlyCamera = nullptr);
  // Every node under the point, topmost first.
  void RaycastAll(Vec2 screen, Vec2 screenSize, const Camera* onlyCamera, std::vector<Node*>& out);

 private:
  struct Walk {
    float alpha;
    bool blocks;
    std::int32_t clip;
  };
  struct PendingCanvas {
    Canvas* canvas;
    Node* node;
    Affine2 parent;
    int order;
  };
  struct PendingCamera {
    Camera* camera;
    int order;
  };
  void WalkWorld(Node& node, const Affine2& parent);
  // Appends the node's items and its subtree's; returns whether it appended any.
  bool WalkCanvas(Node& node, const Affine2& parent, const Walk& inherited, std::uint16_t layer);
  bool HitItem(std::uint32_t index, Vec2 point, bool all, std::vector<Node*>& out);
  bool HitLayer(const DrawLayer& layer, Vec2 point, bool all, std::vector<Node*>& out);
  void RaycastInto(Vec2 screen, Vec2 screenSize, const Camera* onlyCamera, bool all, std::vector<Node*>& out);

  Runtime& runtime_;
  std::vector<DrawItem> items_;
  std::vector<DrawLayer> layers_;
  std::vector<Rect> clips_;
  std::vector<DrawItem> world_;  // world items while building, before sorting
  std::vector<std::pair<int, std::uint32_t>> worldOrder_;  // their sortingOrder and index
  std::vector<PendingCanvas> canvases_;
  std::vector<PendingCamera> cameras_;
  std::vector<std::uint32_t> stack_;
  std::vector<Node*> hits_;
  Color background_;
  bool hasBackground_ = false;
  bool valid_ = false;
  std::uint64_t builtVersion_ = 0;
  std::uint64_t builtFrame_ = 0;
  std::size_t builds_ = 0;
  int discovery_ = 0;
};

}  // namespace engine

/*
 * Flattens the node tree into one array of items in drawing order, split into layers, and serves
 * both painting and hit testing from it. Current rebuilds the list when it is stale; Build first
 * collects sprites, cameras and canvases with WalkWorld, then emits one layer per camera and after
 * those one per canvas through WalkCanvas. An item's end index marks where its subtree stops, so
 * code can hop from sibling to sibling or skip a whole subtree. Paint runs forward through the
 * array, while the raycasts run backward so that what is drawn last is hit first.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <limits>

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"

namespace engine {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Inverted on purpose: no point lies inside it, and Union with it returns the other rectangle
// unchanged, so it is the neutral start for growing bounds.
constexpr Rect kEmpty{kInf, kInf, -kInf, -kInf};

Rect Union(const Rect& a, const Rect& b) {
  return {std::min(a.xMin, b.xMin), std::min(a.yMin, b.yMin), std::max(a.xMax, b.xMax), std::max(a.yMax, b.yMax)};
}
// TransformedBounds, with the common case (no rotation) in two corners.
inline Rect BoundsOf(const Affine2& m, const Rect& r) {
  if (m.b == 0.f && m.c == 0.f) {
    // A negative scale swaps the corners, hence the min and max below: a = -2 and tx = 10 turn x
    // from 0..3 into 10 and 4, stored as 4..10.
    const float x0 = m.a * r.xMin + m.tx, x1 = m.a * r.xMax + m.tx, y0 = m.d * r.yMin + m.ty, y1 = m.d * r.yMax + m.ty;
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  }
  return TransformedBounds(m, r);
}

// The pivot is the local origin: a width of 100 with pivot 0.25 spans -25 to 75.
inline Rect LocalRectOf(const Transform& t) {
  return {-t.pivot.x * t.size.x, -t.pivot.y * t.size.y, (1.f - t.pivot.x) * t.size.x, (1.f - t.pivot.y) * t.size.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
  const Rect r{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax), std::min(a.yMax, b.yMax)};
  // Rectangles that merely touch keep a zero-width overlap; disjoint ones become kEmpty rather
  // than some other inverted rectangle that would distort a later Union.
  return r.xMin <= r.xMax && r.yMin <= r.yMax ? r : kEmpty;
}

}  // namespace

bool DrawItem::Holds(Vec2 p, const std::vector<Rect>& clips) const {
  if (matrix.Determinant() == 0.f) return false;  // collapsed: nothing to hit
  // The clip rectangle is in the layer's space like p, so it is tested before p is taken into the
  // node's own space, where a rotated node is an upright rectangle again.
  if (clip >= 0 && !clips[static_cast<std::size_t>(clip)].Contains(p)) return false;
  return local.Contains(matrix.Inverse().Apply(p));
}

Affine2 DrawLayer::ToScreen(Vec2 screenSize) const {
  if (kind == Kind::Canvas) {
    const float sf = canvas ? canvas->scaleFactor : 1.f;
    const Vec2 size = canvas ? canvas->screenSize : screenSize;
    // Canvas items are stored relative to the canvas node's parent, so that parent matrix is
    // applied first, then the scale, then the shift that puts the canvas origin at the screen
    // centre.
    return Affine2{sf, 0.f, 0.f, sf, size.x * 0.5f, size.y * 0.5f} * parent;
  }
  // The orthographic size is half the visible height: a 1080 pixel high screen at size 5 gives 108
  // pixels per unit.
  const float ppu = screenSize.y / (2.f * orthographicSize);
  return {ppu, 0.f, 0.f, ppu, screenSize.x * 0.5f - cameraPosition.x * ppu, screenSize.y * 0.5f - cameraPosition.y * ppu};
}

// Undoes ToScreen, so a screen point can be compared directly with the matrices and bounds stored
// in this layer's items.
Vec2 DrawLayer::FromScreen(Vec2 screen, Vec2 screenSize) const {
  if (kind == Kind::Canvas) {
    const Vec2 onCanvas = canvas ? canvas->ScreenToCanvas(screen) : screen - screenSize * 0.5f;
    return parent.Inverse().Apply(onCanvas);
  }
  // As Camera::ScreenToWorld, from where the camera was when the list was built.
  const float unitsPerPixel = 2.f * orthographicSize / screenSize.y;
  return cameraPosition + (screen - screenSize * 0.5f) * unitsPerPixel;
}

std::vector<std::string> NullPainter::Names() const {
  std::vector<std::string> out;
  for (const Entry& e : painted) out.push_back(e.node ? e.node->Name() : std::string());
  return out;
}

DrawList& DrawList::Of(Runtime& runtime) { return runtime.Extension<DrawList>(); }

DrawList& DrawList::Current() {
  // Outside a frame the list is rebuilt on every call. Within one it is reused until the tree
  // version or the settled frame count moves on from the values stamped by Build.
  if (!runtime_.InFrame() || !valid_ || builtVersion_ != runtime_.TreeVersion() || builtFrame_ != runtime_.SettledFrames())
    Build();
  return *this;
}

// The order of steps matters: the tree walk only fills the pending lists, which must be sorted
// before any item is emitted, because an item's position in items_ is its drawing order.
void DrawList::Build() {
  items_.clear();
  layers_.clear();
  clips_.clear();
  world_.clear();
  canvases_.clear();
  cameras_.clear();
  worldOrder_.clear();
  discovery_ = 0;
  for (Node* container : {&runtime_.PersistentRoot(), &runtime_.SceneRoot()})
    for (const auto& root : container->Children()) WalkWorld(*root, Affine2::Identity());

  // World layers: one per camera, the lowest depth first; each camera's sprites by sortingOrder.
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const PendingCamera& a, const PendingCamera& b) { return a.camera->depth < b.camera->depth; });
  // Sorts small pairs of sorting order and index into world_ instead of the items themselves;
  // being stable, it leaves equal orders in tree order.
  std::stable_sort(worldOrder_.begin(), worldOrder_.end(),
                   [](const std::pair<int, std::uint32_t>& a, const std::pair<int, std::uint32_t>& b) { return a.first < b.first; });
  hasBackground_ = !cameras_.empty();
  // After the sort the front camera has the lowest depth, so its layer is painted first and its
  // background lies behind everything.
  background_ = hasBackground_ ? cameras_.front().camera->background : Color{};
  for (const PendingCamera& pending : cameras_) {
    DrawLayer layer;
    layer.kind = DrawLayer::Kind::World;
    layer.camera = pending.camera;
    layer.node = pending.camera->node();
    layer.cameraPosition = pending.camera->Position();
    layer.orthographicSize = pending.camera->orthographicSize;
    layer.order = pending.camera->depth;
    layer.begin = static_cast<std::uint32_t>(items_.size());
    // Taken before the layer is pushed, so it is the index the layer is about to get.
    const auto index = static_cast<std::uint16_t>(layers_.size());
    for (const auto& [order, at] : worldOrder_) {
      const DrawItem& item = world_[at];
      if (!pending.camera->Sees(item.node->Layer())) continue;
      // Copied per camera, because a sprite seen by two cameras needs an item in each layer, with
      // its own layer index and end.
      items_.push_back(item);
      items_.back().layer = index;
      // World items are flat: each one is a subtree of its own, ending right after itself.
      items_.back().end = static_cast<std::uint32_t>(items_.size());
    }
    layer.end = static_cast<std::uint32_t>(items_.size());
    layers_.push_back(layer);
  }

  // Canvas layers by sortingOrder (stable: ties keep tree order), each its subtree in tree order.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const PendingCanvas& a, const PendingCanvas& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
  for (const PendingCanvas& pending : canvases_) {
    DrawLayer layer;
    layer.kind = DrawLayer::Kind::Canvas;
    layer.canvas = pending.canvas;
    layer.node = pending.node;
    layer.parent = pending.parent;
    layer.order = pending.canvas->sortingOrder;
    layer.begin = static_cast<std::uint32_t>(items_.size());
    // Starts fully opaque, blocking hits and without a clip, for which -1 stands.
    const Walk top{1.f, true, -1};
    // Starts from the identity rather than pending.parent, which the layer carries and ToScreen
    // and FromScreen apply; using it here too would count it twice.
    WalkCanvas(*pending.node, Affine2::Identity(), top, static_cast<std::uint16_t>(layers_.size()));
    layer.end = static_cast<std::uint32_t>(items_.size());
    layers_.push_back(layer);
  }
  world_.clear();
  valid_ = true;
  // These stamps are what Current compares to decide whether the list still holds.
  builtVersion_ = runtime_.TreeVersion();
  builtFrame_ = runtime_.SettledFrames();
  ++builds_;
}

// Collects what the cameras may show, handing matrices down the tree. It emits nothing into items_
// itself; Build does that once everything is sorted.
void DrawList::WalkWorld(Node& node, const Affine2& parent) {
  if (!node.ActiveInHierarchy()) return;
  const Affine2 m = parent * node.LocalMatrix();
  if (const std::uint32_t kinds = node.ComponentKinds()) {
    if (kinds & ui_kind::kCanvas) {
      // A canvas starts a screen-space layer of its own; a disabled one shows nothing.
      for (const auto& c : node.Components())
        if ((c->KindBits() & ui_kind::kCanvas) && c->Enabled()) {
          // Returning without visiting the children leaves the subtree to WalkCanvas, so nothing
          // below a canvas also turns up as a world item.
          canvases_.push_back({static_cast<Canvas*>(c.get()), &node, parent, discovery_++});
          return;
        }
      return;
    }
    if (kinds & (ui_kind::kSpriteRenderer | ui_kind::kWorldHitTarget | kCameraKind)) {
      const Rect local = node.LocalRect();
      const Rect bounds = TransformedBounds(m, local);
      // A matrix with determinant 0 has no inverse, so a point could not be taken back into the
      // node's space.
      const bool hittable = m.Determinant() != 0.f;
      for (const auto& c : node.Components()) {
        Component* comp = c.get();
        if (!comp->Enabled()) continue;
        const std::uint32_t kind = comp->KindBits();
        if (kind & kCameraKind) {
          auto* camera = static_cast<Camera*>(comp);
          // A size of zero or less would break the division in ToScreen, so such a camera gets no
          // layer.
          if (camera->orthographicSize > 0.f) cameras_.push_back({camera, discovery_++});
          continue;
        }
        DrawItem item;
        item.node = &node;
        item.component = comp;
        item.matrix = m;
        item.local = local;
        int sortingOrder = 0;
        if (kind & ui_kind::kSpriteRenderer) {
          auto* sprite = static_cast<SpriteRenderer*>(comp);
          item.kind = DrawKind::Sprite;
          item.picture = &sprite->sprite;
          item.tint = sprite->color;
          item.drawn = !sprite->sprite.empty() && sprite->color.a > 0.f;
          sortingOrder = sprite->sortingOrder;
        } else if (kind & ui_kind::kWorldHitTarget) {
          item.kind = DrawKind::HitArea;
          sortingOrder = static_cast<WorldHitTarget*>(comp)->sortingOrder;
        } else {
          continue;
        }
        item.hit = hittable;
        item.subtreeBounds = item.drawn ? bounds : kEmpty;
        item.hitBounds = item.hit ? bounds : kEmpty;
        // Recorded before the push, so the stored index is that of the item added next.
        worldOrder_.emplace_back(sortingOrder, static_cast<std::uint32_t>(world_.size()));
        world_.push_back(item);
      }
    }
  }
  for (const auto& child : node.Children()) WalkWorld(*child, m);
}

// Appends the node's own graphics and then its children's subtrees, and returns whether anything
// was added. The first item appended becomes the head of the subtree: its end and bounds are
// widened at the close to cover the rest. The inherited state is copied, so changes made by a
// group or mask reach the node and its descendants but not its siblings.
bool DrawList::WalkCanvas(Node& node, const Affine2& parent, const Walk& inherited, std::uint16_t layer) {
  if (!node.ActiveInHierarchy()) return false;
  Walk state = inherited;
  const std::uint32_t kinds = node.ComponentKinds();
  if (kinds & ui_kind::kCanvasGroup) {
    for (const auto& c : node.Components()) {
      if (!(c->KindBits() & ui_kind::kCanvasGroup) || !c->Enabled()) continue;
      const auto* group = static_cast<const CanvasGroup*>(c.get());
      // A group that ignores its parents replaces the inherited values; otherwise opacities
      // multiply, so 0.5 inside 0.5 gives 0.25, and one non-blocking group is enough to let hits
      // through.
      if (group->ignoreParentGroups) {
        state.alpha = group->alpha;
        state.blocks = group->blocksRaycasts;
      } else {
        state.alpha *= group->alpha;
        state.blocks = state.blocks && group->blocksRaycasts;
      }
    }
  }
  if (state.alpha <= 0.f) return false;  // a hidden group hides (and shields) its whole subtree
  const auto& children = node.Children();
  // A childless node with neither graphic nor mask can add no item, so it leaves before any matrix
  // is computed.
  if (!(kinds & (ui_kind::kGraphic | ui_kind::kRectMask)) && children.empty()) return false;

  const Affine2 m = parent * node.LocalMatrix();
  const Rect local = LocalRectOf(node.transform);
  const Rect bounds = BoundsOf(m, local);
  if (kinds & ui_kind::kRectMask) {
    for (const auto& c : node.Components())
      if ((c->KindBits() & ui_kind::kRectMask) && c->Enabled()) {
        // A nested mask can only shrink the area, since it is cut with the clip already in force.
        // The result gets a new entry, as earlier items still refer to the old one by index.
        const Rect clipped = state.clip >= 0 ? Intersect(bounds, clips_[static_cast<std::size_t>(state.clip)]) : bounds;
        state.clip = static_cast<std::int32_t>(clips_.size());
        clips_.push_back(clipped);
        break;
      }
  }
  const Rect visible = state.clip >= 0 ? Intersect(bounds, clips_[static_cast<std::size_t>(state.clip)]) : bounds;
  const bool hittable = state.blocks && m.Determinant() != 0.f;

  const auto head = static_cast<std::uint32_t>(items_.size());
  // Starts each item as a subtree of one with empty bounds. The returned reference holds only
  // until the next item is added, because items_ may then move.
  auto push = [&](Component* comp, DrawKind kind) -> DrawItem& {
    DrawItem& item = items_.emplace_back();
    item.node = &node;
    item.component = comp;
    item.kind = kind;
    item.matrix = m;
    item.local = local;
    item.alpha = state.alpha;
    item.clip = state.clip;
    item.layer = layer;
    item.end = static_cast<std::uint32_t>(items_.size());
    item.subtreeBounds = kEmpty;
    item.hitBounds = kEmpty;
    return item;
  };
  if (kinds & ui_kind::kGraphic) {
    for (const auto& c : node.Components()) {
      Component* comp = c.get();
      const std::uint32_t kind = comp->KindBits();
      if (!(kind & ui_kind::kGraphic) || !comp->Enabled()) continue;
      auto* graphic = static_cast<Graphic*>(comp);
      DrawItem& item = push(comp, (kind & ui_kind::kImage) ? DrawKind::Image : (kind & ui_kind::kText) ? DrawKind::Text : DrawKind::HitArea);
      item.tint = graphic->color;
      if (item.kind == DrawKind::Image) {
        item.picture = &static_cast<Image*>(comp)->sprite;
        item.drawn = graphic->color.a * state.alpha > 0.f;
      } else if (item.kind == DrawKind::Text) {
        const auto* text = static_cast<Text*>(comp);
        item.text = &text->text;
        item.drawn = !text->text.empty() && text->color.a * state.alpha > 0.f;
      }
      // Hits do not depend on being drawn: an image with zero colour alpha can still take taps, as
      // long as its groups leave some opacity.
      item.hit = hittable && graphic->raycastTarget;
      if (item.drawn) item.subtreeBounds = visible;
      if (item.hit) item.hitBounds = visible;
    }
  }
  if (!children.empty()) {
    // A node with nothing of its own still heads its subtree, so the raycast can skip it whole.
    const bool group = items_.size() == head;
    if (group) push(nullptr, DrawKind::Group);
    bool any = false;
    // The walk waits on memory, not arithmetic: ask for every child's node before visiting any.
    for (const auto& child : children) __builtin_prefetch(child.get());
    // The walk has to stand left of the ||; the other way round, the first child that added
    // something would stop its siblings from being visited.
    for (const auto& child : children) any = WalkCanvas(*child, m, state, layer) || any;
    // The placeholder is still the last item here, since no child added any, so popping it leaves
    // the list as it was.
    if (group && !any) {
      items_.pop_back();
      return false;
    }
  }
  if (items_.size() == head) return false;
  // The head item spans the node's other items and its children's subtrees; its bounds hold theirs.
  DrawItem& first = items_[head];
  first.end = static_cast<std::uint32_t>(items_.size());
  Rect drawn = first.subtreeBounds, hit = first.hitBounds;
  // Hops over whole subtrees, whose heads already hold their combined bounds. With an image at 4,
  // a text at 5 and a child's subtree at 6 to 8, end is 9 and only 5 and 6 are visited.
  for (std::uint32_t c = head + 1; c < first.end; c = items_[c].end) {
    drawn = Union(drawn, items_[c].subtreeBounds);
    hit = Union(hit, items_[c].hitBounds);
  }
  first.subtreeBounds = drawn;
  first.hitBounds = hit;
  return true;
}

// Goes through layers and items in stored order, so later ones land on top; undrawn items such as
// group heads and hit areas remain in the list for the raycast alone.
void DrawList::Paint(IDrawPainter& painter) const {
  for (const DrawLayer& layer : layers_) {
    painter.BeginLayer(layer);
    for (std::uint32_t i = layer.begin; i < layer.end; ++i)
      if (items_[i].drawn) painter.Paint(items_[i], layer);
  }
}

// Tests one subtree from front to back and reports whether it was hit. With all unset it stops at
// the first hit; otherwise it collects every node under the point, topmost first.
bool DrawList::HitItem(std::uint32_t index, Vec2 p, bool all, std::vector<Node*>& out) {
  const DrawItem& item = items_[index];
  // These bounds cover the whole subtree, so one failed test skips all of it.
  if (!item.hitBounds.Contains(p)) return false;
  bool hit = false;
  // Its own later items and its children's subtrees, the last drawn first.
  const std::size_t mark = stack_.size();
  // The end links lead forward only, so siblings are stacked first and then popped in reverse.
  // Recursive calls share stack_, and each works only above its own mark.
  for (std::uint32_t c = index + 1; c < item.end; c = items_[c].end) stack_.push_back(c);
  while (stack_.size() > mark) {
    const std::uint32_t c = stack_.back();
    stack_.pop_back();
    if (HitItem(c, p, all, out)) {
      hit = true;
      if (!all) {
        // Drops the siblings not yet tested, so the caller finds its part of the stack as it left
        // it.
        stack_.resize(mark);
        return true;
      }
    }
  }
  // The head is drawn before the rest of its subtree and therefore tested last. The bounds are
  // only a coarse filter; Holds decides with the exact shape and clip.
  if (item.hit && item.Holds(p, clips_)) {
    // A node with both an image and a text may be hit by each in turn; comparing with the last
    // entry lists it once.
    if (out.empty() || out.back() != item.node) out.push_back(item.node);
    hit = true;
  }
  return hit;
}

bool DrawList::HitLayer(const DrawLayer& layer, Vec2 p, bool all, std::vector<Node*>& out) {
  bool hit = false;
  const std::size_t mark = stack_.size();
  // The same reversed walk as in HitItem, over the top-level subtrees of the layer.
  for (std::uint32_t i = layer.begin; i < layer.end; i = items_[i].end) stack_.push_back(i);
  while (stack_.size() > mark) {
    const std::uint32_t i = stack_.back();
    stack_.pop_back();
    if (HitItem(i, p, all, out)) {
      hit = true;
      if (!all) {
        stack_.resize(mark);
        return true;
      }
    }
  }
  return hit;
}

void DrawList::RaycastInto(Vec2 screen, Vec2 screenSize, const Camera* onlyCamera, bool all, std::vector<Node*>& out) {
  // Runs from the last layer to the first, so canvases are asked before cameras. The camera filter
  // applies to world layers alone; canvases are tested whichever camera is given.
  for (std::size_t l = layers_.size(); l-- > 0;) {
    const DrawLayer& layer = layers_[l];
    if (layer.kind == DrawLayer::Kind::World && onlyCamera && layer.camera != onlyCamera) continue;
    if (HitLayer(layer, layer.FromScreen(screen, screenSize), all, out) && !all) return;
  }
}

Node* DrawList::Raycast(Vec2 screen, Vec2 screenSize, const Camera* onlyCamera) {
  // hits_ is a member so that its storage is reused from one raycast to the next; it must be
  // emptied first, or an old hit would be returned.
  hits_.clear();
  RaycastInto(screen, screenSize, onlyCamera, false, hits_);
  return hits_.empty() ? nullptr : hits_.front();
}

// Appends to out without clearing it, so a caller that wants only this point's hits passes an
// empty vector.
void DrawList::RaycastAll(Vec2 screen, Vec2 screenSize, const Camera* onlyCamera, std::vector<Node*>& out) {
  RaycastInto(screen, screenSize, onlyCamera, true, out);
}

}  // namespace engine

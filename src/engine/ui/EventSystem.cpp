#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/CoreLog.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"

namespace engine {

namespace {

template <class H>
bool HasHandler(const Node* node) {
  for (auto& c : node->Components())
    if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
  return false;
}

// The node itself or its nearest ancestor with an active, enabled H.
template <class H>
Node* FindHandler(Node* from) {
  for (Node* n = from; n; n = n->Parent())
    if (HasHandler<H>(n)) return n;
  return nullptr;
}

template <class H1, class H2>
Node* FindEitherHandler(Node* from) {
  for (Node* n = from; n; n = n->Parent())
    if (HasHandler<H1>(n) || HasHandler<H2>(n)) return n;
  return nullptr;
}

// Runs `call` on every active, enabled H of the node; a throwing handler is logged, never rethrown.
// Index loop: a handler may add components to its node.
template <class H, class F>
bool Execute(Node* node, PointerEventData& data, const char* what, F&& call) {
  if (!node) return false;
  bool any = false;
  data.used = false;
  const Ref<Node> alive(node);
  for (std::size_t i = 0; alive && i < node->Components().size() && !data.used; ++i) {
    Component* c = node->Components()[i].get();
    auto* h = dynamic_cast<H*>(c);
    if (!h || !c->IsActiveAndEnabled()) continue;
    any = true;
    try {
      call(*h, data);
    } catch (const std::exception& e) {
      core_log::Error(std::string(what) + " handler on \"" + node->Name() + "\" failed: " + e.what());
    } catch (...) {
      core_log::Error(std::string(what) + " handler on \"" + node->Name() + "\" failed");
    }
  }
  return any;
}

// Delivers to the nearest handler at or above `from`; returns the node that took it.
template <class H, class F>
Node* Bubble(Node* from, PointerEventData& data, const char* what, F&& call) {
  Node* target = FindHandler<H>(from);
  if (target) Execute<H>(target, data, what, std::forward<F>(call));
  return target;
}

bool Contains(const Node& node, const Affine2& world, Vec2 point) {
  return node.LocalRect().Contains(world.Inverse().Apply(point));
}

}  // namespace

WorldHitTarget::WorldHitTarget() { AddKindBits(ui_kind::kWorldHitTarget); }

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime), self_(std::make_shared<EventSystem*>(this)) {}

EventSystem::~EventSystem() { *self_ = nullptr; }

void EventSystem::Install() {
  std::weak_ptr<EventSystem*> weak = self_;
  runtime_.inputPhase = [previous = std::move(runtime_.inputPhase), weak] {
    if (previous) previous();
    if (auto s = weak.lock(); s && *s) (*s)->ProcessQueued();
  };
}

void EventSystem::PointerDown(int pointerId, Vec2 screen, PointerButton button) {
  queue_.push_back(PointerInput::Down(pointerId, screen, button));
}
void EventSystem::PointerMove(int pointerId, Vec2 screen) {
  queue_.push_back(PointerInput::Move(pointerId, screen));
}
void EventSystem::PointerUp(int pointerId, Vec2 screen) {
  queue_.push_back(PointerInput::Up(pointerId, screen));
}
void EventSystem::Scroll(int pointerId, Vec2 screen, Vec2 wheel) {
  queue_.push_back(PointerInput::Wheel(pointerId, screen, wheel));
}

void EventSystem::ProcessQueued() {
  // Handlers may feed more input; that waits for the next frame.
  processing_.swap(queue_);
  queue_.clear();
  for (const auto& input : processing_) Process(input);
  processing_.clear();
}

void EventSystem::Process(const PointerInput& input) {
  PointerEventData& p = PointerFor(input.pointerId);
  switch (input.kind) {
    case PointerInput::Kind::Down: HandleDown(p, input.position, input.button); break;
    case PointerInput::Kind::Move: HandleMove(p, input.position); break;
    case PointerInput::Kind::Up: HandleUp(p, input.position); break;
    case PointerInput::Kind::Scroll: HandleScroll(p, input.position, input.scroll); break;
  }
}

void EventSystem::Click(Vec2 screen, int pointerId) {
  Process(PointerInput::Down(pointerId, screen));
  Process(PointerInput::Up(pointerId, screen));
}

void EventSystem::Drag(Vec2 from, Vec2 to, int moves, int pointerId) {
  Process(PointerInput::Down(pointerId, from));
  moves = std::max(moves, 1);
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    Process(PointerInput::Move(pointerId, Vec2::LerpUnclamped(from, to, t)));
  }
  Process(PointerInput::Up(pointerId, to));
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
  for (auto& p : pointers_)
    if (p->pointerId == pointerId) return p.get();
  return nullptr;
}

PointerEventData& EventSystem::PointerFor(int pointerId) {
  for (auto& p : pointers_)
    if (p->pointerId == pointerId) return *p;
  auto fresh = std::make_unique<PointerEventData>();
  fresh->pointerId = pointerId;
  pointers_.push_back(std::move(fresh));
  return *pointers_.back();
}

void EventSystem::UpdateHover(PointerEventData& p) {
  Node* target = FindHandler<IPointerEnterHandler>(p.pointerCurrentRaycast.Get());
  if (target == p.pointerEnter.Get()) return;
  if (Node* old = p.pointerEnter.Get())
    Execute<IPointerExitHandler>(old, p, "pointer exit", [](IPointerExitHandler& h, PointerEventData& d) {
      h.OnPointerExit(d);
    });
  p.pointerEnter = target;
  if (target)
    Execute<IPointerEnterHandler>(target, p, "pointer enter", [](IPointerEnterHandler& h, PointerEventData& d) {
      h.OnPointerEnter(d);
    });
}

void EventSystem::HandleDown(PointerEventData& p, Vec2 screen, PointerButton button) {
  if (p.pressed) HandleUp(p, p.position);  // a lost up: finish the old press first
  p.button = button;
  p.delta = {};
  p.position = screen;
  p.pressPosition = screen;
  p.pressed = true;
  p.dragging = false;
  p.eligibleForClick = true;
  Node* hit = Raycast(screen);
  p.pointerCurrentRaycast = hit;
  p.pointerPressRaycast = hit;
  UpdateHover(p);

  Node* press = Bubble<IPointerDownHandler>(hit, p, "pointer down", [](IPointerDownHandler& h, PointerEventData& d) {
    h.OnPointerDown(d);
  });
  if (!press) press = FindHandler<IPointerClickHandler>(hit);
  const double now = runtime_.time.unscaledTime;
  if (press && press == p.lastPress.Get() && now - p.clickTime < static_cast<double>(multiClickTime))
    ++p.clickCount;
  else
    p.clickCount = 1;
  p.clickTime = now;
  p.pointerPress = press;
  p.lastPress = press;
  p.pointerDrag = FindEitherHandler<IBeginDragHandler, IDragHandler>(hit);
}

void EventSystem::HandleMove(PointerEventData& p, Vec2 screen) {
  p.delta = screen - p.position;
  p.position = screen;
  p.pointerCurrentRaycast = Raycast(screen);
  UpdateHover(p);
  if (!p.pressed || !p.pointerDrag) return;

  if (!p.dragging && Vec2::Distance(p.pressPosition, screen) > dragThreshold) {
    p.dragging = true;
    p.eligibleForClick = false;
    Execute<IBeginDragHandler>(p.pointerDrag.Get(), p, "begin drag",
                               [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
    // The press belongs to the drag now: whatever was pressed is released at once.
    if (p.pointerPress && p.pointerPress != p.pointerDrag) {
      Execute<IPointerUpHandler>(p.pointerPress.Get(), p, "pointer up",
                                 [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
      p.pointerPress.Reset();
    }
  }
  if (p.dragging && p.pointerDrag)
    Execute<IDragHandler>(p.pointerDrag.Get(), p, "drag", [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
}

void EventSystem::HandleUp(PointerEventData& p, Vec2 screen) {
  if (!p.pressed) return;
  p.delta = screen - p.position;
  p.position = screen;
  Node* hit = Raycast(screen);
  p.pointerCurrentRaycast = hit;

  Node* upTarget = p.pointerPress.Get();
  if (!upTarget || !HasHandler<IPointerUpHandler>(upTarget)) upTarget = FindHandler<IPointerUpHandler>(p.pointerPressRaycast.Get());
  Execute<IPointerUpHandler>(upTarget, p, "pointer up", [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });

  Node* clickTarget = FindHandler<IPointerClickHandler>(hit);
  if (p.eligibleForClick && clickTarget && clickTarget == p.pointerPress.Get())
    Execute<IPointerClickHandler>(clickTarget, p, "pointer click",
                                  [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });

  if (p.dragging) {
    // Drop first, so the dropped-on element sees the dragged one before it settles.
    Bubble<IDropHandler>(hit, p, "drop", [](IDropHandler& h, PointerEventData& d) { h.OnDrop(d); });
    Execute<IEndDragHandler>(p.pointerDrag.Get(), p, "end drag",
                             [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
  }
  p.pressed = false;
  p.dragging = false;
  p.eligibleForClick = false;
  p.pointerPress.Reset();
  p.pointerDrag.Reset();
  UpdateHover(p);
}

void EventSystem::HandleScroll(PointerEventData& p, Vec2 screen, Vec2 wheel) {
  p.delta = screen - p.position;
  p.position = screen;
  p.scrollDelta = wheel;
  p.pointerCurrentRaycast = Raycast(screen);
  UpdateHover(p);
  Bubble<IScrollHandler>(p.pointerCurrentRaycast.Get(), p, "scroll",
                         [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); });
  p.scrollDelta = {};
}

// --- raycasting ---

void EventSystem::GatherWorld(Node* node, const Affine2& parent) {
  if (!node->ActiveInHierarchy()) return;
  const Affine2 world = parent * node->LocalMatrix();
  bool target = false;
  int sortingOrder = 0;
  for (auto& c : node->Components()) {
    Component* comp = c.get();
    if (!comp->Enabled()) continue;
    const std::uint32_t kind = comp->KindBits();
    if (kind & ui_kind::kCanvas) {
      // A canvas starts a screen-space tree: it is hit-tested on its own, before the world.
      canvases_.push_back({static_cast<Canvas*>(comp), node, parent, discovery_++});
      return;
    }
    if (kind & ui_kind::kSpriteRenderer) {
      target = true;
      sortingOrder = std::max(sortingOrder, static_cast<SpriteRenderer*>(comp)->sortingOrder);
    } else if (kind & ui_kind::kWorldHitTarget) {
      target = true;
      sortingOrder = std::max(sortingOrder, static_cast<WorldHitTarget*>(comp)->sortingOrder);
    } else if (!foundCamera_ && kind == 0) {
      foundCamera_ = dynamic_cast<Camera*>(comp);
    }
  }
  if (target) worldTargets_.push_back({node, world, sortingOrder, discovery_++});
  for (auto& child : node->Children()) GatherWorld(child.get(), world);
}

void EventSystem::Gather() {
  canvases_.clear();
  worldTargets_.clear();
  foundCamera_ = nullptr;
  discovery_ = 0;
  for (Node* container : {&runtime_.PersistentRoot(), &runtime_.SceneRoot()})
    for (auto& root : container->Children()) GatherWorld(root.get(), Affine2::Identity());
  // Topmost first: higher sorting order, then the later one.
  std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder > b.canvas->sortingOrder;
    return a.order > b.order;
  });
  std::sort(worldTargets_.begin(), worldTargets_.end(), [](const WorldEntry& a, const WorldEntry& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.order > b.order;
  });
}

Camera* EventSystem::MainCamera() {
  if (Camera* c = worldCamera.Get(); c && c->IsActiveAndEnabled()) return c;
  return foundCamera_;
}

namespace {
// What a node's components say about hits: whether it is a target, whether it blocks its subtree.
struct HitFlags {
  bool target = false;
  bool passesThrough = false;  // an enabled group with blocksRaycasts off
};
HitFlags ReadHitFlags(const Node& node) {
  HitFlags f;
  for (auto& c : node.Components()) {
    const Component* comp = c.get();
    const std::uint32_t kind = comp->KindBits();
    if (kind & ui_kind::kGraphic) {
      const auto* graphic = static_cast<const Graphic*>(comp);
      f.target = f.target || (graphic->raycastTarget && graphic->Enabled());
    } else if (kind & ui_kind::kCanvasGroup) {
      const auto* group = static_cast<const CanvasGroup*>(comp);
      f.passesThrough = f.passesThrough || (group->Enabled() && !group->blocksRaycasts);
    }
  }
  return f;
}
}  // namespace

bool EventSystem::HitCanvasTree(Node* node, Vec2 parentPoint, bool all, std::vector<Node*>& out) {
  if (!node->ActiveInHierarchy()) return false;
  const auto& children = node->Children();
  // Components are read only where their kind bits say they matter: a parent's groups before its
  // subtree, and its graphics only when the point is inside it. Most nodes then cost the walk the
  // node alone, which spares it most of its memory traffic.
  const std::uint32_t kinds = node->ComponentKinds();
  HitFlags flags;
  bool flagsRead = false;
  if (!children.empty() && (kinds & ui_kind::kCanvasGroup)) {
    flags = ReadHitFlags(*node);
    flagsRead = true;
    if (flags.passesThrough) return false;  // a group that lets hits through does so for its subtree
  }
  // The point is carried down in each node's own coordinates: the inverse of translate * rotate *
  // scale, one node at a time, which is the inverse world matrix without building or inverting it.
  const Transform& t = node->transform;
  if (t.scale.x == 0.f || t.scale.y == 0.f) return false;  // collapsed: nothing below can be hit
  Vec2 p = parentPoint - t.position;
  if (t.rotation != 0.f) {
    const float rad = t.rotation * 3.14159265358979f / 180.f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    p = {cs * p.x + sn * p.y, -sn * p.x + cs * p.y};
  }
  p = {p.x / t.scale.x, p.y / t.scale.y};

  bool hit = false;
  // The walk is bound by memory, not arithmetic: ask for every child's node before visiting any.
  for (const auto& child : children) __builtin_prefetch(child.get());
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (HitCanvasTree(it->get(), p, all, out)) {
      hit = true;
      if (!all) return true;
    }
  }
  const float left = -t.pivot.x * t.size.x, bottom = -t.pivot.y * t.size.y;
  if (p.x < left || p.x > left + t.size.x || p.y < bottom || p.y > bottom + t.size.y) return hit;
  if (!flagsRead && (kinds & (ui_kind::kGraphic | ui_kind::kCanvasGroup))) {
    flags = ReadHitFlags(*node);
    if (flags.passesThrough) return false;
  }
  if (flags.target) {
    out.push_back(node);
    hit = true;
  }
  return hit;
}

void EventSystem::RaycastInto(Vec2 screen, bool all, std::vector<Node*>& out) {
  Gather();
  for (const auto& entry : canvases_) {
    const Vec2 point = entry.parent.Inverse().Apply(entry.canvas->ScreenToCanvas(screen));
    if (HitCanvasTree(entry.node, point, all, out) && !all) return;
  }
  Camera* camera = MainCamera();
  if (!camera || worldTargets_.empty()) return;
  const Vec2 point = camera->ScreenToWorld(screen, screenSize);
  for (const auto& entry : worldTargets_) {
    if (!Contains(*entry.node, entry.matrix, point)) continue;
    out.push_back(entry.node);
    if (!all) return;
  }
}

Node* EventSystem::Raycast(Vec2 screen) {
  hits_.clear();
  RaycastInto(screen, false, hits_);
  return hits_.empty() ? nullptr : hits_.front();
}

std::vector<Node*> EventSystem::RaycastAll(Vec2 screen) {
  std::vector<Node*> out;
  RaycastInto(screen, true, out);
  return out;
}

}  // namespace engine

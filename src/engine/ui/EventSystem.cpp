#include "engine/ui/EventSystem.h"

#include <algorithm>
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
  queue_.push_back({PointerInput::Kind::Down, pointerId, screen, button, {}});
}
void EventSystem::PointerMove(int pointerId, Vec2 screen) {
  queue_.push_back({PointerInput::Kind::Move, pointerId, screen, PointerButton::Left, {}});
}
void EventSystem::PointerUp(int pointerId, Vec2 screen) {
  queue_.push_back({PointerInput::Kind::Up, pointerId, screen, PointerButton::Left, {}});
}
void EventSystem::Scroll(int pointerId, Vec2 screen, Vec2 wheel) {
  queue_.push_back({PointerInput::Kind::Scroll, pointerId, screen, PointerButton::Left, wheel});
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
  Process({PointerInput::Kind::Down, pointerId, screen, PointerButton::Left, {}});
  Process({PointerInput::Kind::Up, pointerId, screen, PointerButton::Left, {}});
}

void EventSystem::Drag(Vec2 from, Vec2 to, int moves, int pointerId) {
  Process({PointerInput::Kind::Down, pointerId, from, PointerButton::Left, {}});
  moves = std::max(moves, 1);
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    Process({PointerInput::Kind::Move, pointerId, Vec2::LerpUnclamped(from, to, t), PointerButton::Left, {}});
  }
  Process({PointerInput::Kind::Up, pointerId, to, PointerButton::Left, {}});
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
    if (auto* canvas = dynamic_cast<Canvas*>(comp)) {
      // A canvas starts a screen-space tree: it is hit-tested on its own, before the world.
      canvases_.push_back({canvas, node, parent, discovery_++});
      return;
    }
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(comp)) {
      target = true;
      sortingOrder = std::max(sortingOrder, sprite->sortingOrder);
    } else if (auto* hitTarget = dynamic_cast<WorldHitTarget*>(comp)) {
      target = true;
      sortingOrder = std::max(sortingOrder, hitTarget->sortingOrder);
    } else if (auto* camera = dynamic_cast<Camera*>(comp); camera && !foundCamera_) {
      foundCamera_ = camera;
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

bool EventSystem::HitCanvasTree(Node* node, const Affine2& parent, Vec2 point, bool all, std::vector<Node*>& out) {
  if (!node->ActiveInHierarchy()) return false;
  bool target = false;
  for (auto& c : node->Components()) {
    Component* comp = c.get();
    if (auto* graphic = dynamic_cast<Graphic*>(comp)) {
      target = target || (graphic->raycastTarget && graphic->Enabled());
    } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
      // A group that lets hits through does so for its whole subtree.
      if (group->Enabled() && !group->blocksRaycasts) return false;
    }
  }
  const Affine2 world = parent * node->LocalMatrix();
  bool hit = false;
  const auto& children = node->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (HitCanvasTree(it->get(), world, point, all, out)) {
      hit = true;
      if (!all) return true;
    }
  }
  if (target && Contains(*node, world, point)) {
    out.push_back(node);
    hit = true;
  }
  return hit;
}

void EventSystem::RaycastInto(Vec2 screen, bool all, std::vector<Node*>& out) {
  Gather();
  for (const auto& entry : canvases_) {
    const Vec2 point = entry.canvas->ScreenToCanvas(screen);
    if (HitCanvasTree(entry.node, entry.parent, point, all, out) && !all) return;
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

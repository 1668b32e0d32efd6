/*
 * Turns raw pointer input into handler calls on nodes. Queued input is drained in the runtime's
 * input phase, while Process, Click and Drag deliver at once; both routes end in the same four
 * Handle methods. Each of these updates the pointer's lasting record, raycasts through the
 * runtime's draw list, refreshes hover, and calls handlers on the nearest node at or above the hit
 * that has them. The record carries the press from down to up, so the order of its updates decides
 * what handlers see.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/CoreLog.h"
#include "engine/core/Runtime.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphics.h"

namespace engine {

namespace {

// Matches by dynamic_cast, so any component that inherits the mixin counts. A disabled handler is
// passed over, which lets the search go on to an ancestor.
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

// Tests both types on a node before climbing, so a near node with only one of them wins over a
// farther node with both.
template <class H1, class H2>
Node* FindEitherHandler(Node* from) {
  for (Node* n = from; n; n = n->Parent())
    if (HasHandler<H1>(n) || HasHandler<H2>(n)) return n;
  return nullptr;
}

// Runs `call` on every active, enabled H of the node; a throwing handler is logged, never rethrown.
// Index loop: a handler may add components to its node. A handler may change anything drawn, so
// the next raycast reads a draw list built afresh.
template <class H, class F>
bool Execute(Node* node, PointerEventData& data, const char* what, F&& call) {
  if (!node) return false;
  bool any = false;
  // The record outlives the event, so a Use() from an earlier delivery must not silence this one.
  data.used = false;
  DrawList& drawList = DrawList::Of(node->runtime());
  // A handler may destroy its own node; the loop tests this Ref before touching the node's
  // component list again.
  const Ref<Node> alive(node);
  for (std::size_t i = 0; alive && i < node->Components().size() && !data.used; ++i) {
    Component* c = node->Components()[i].get();
    auto* h = dynamic_cast<H*>(c);
    if (!h || !c->IsActiveAndEnabled()) continue;
    any = true;
    // Done before the call, so the list is marked stale even when the handler throws, and a
    // raycast made inside the handler rebuilds it too.
    drawList.Invalidate();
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
  // Only one node is served: ancestors above the target get nothing, whether or not a handler
  // called Use().
  Node* target = FindHandler<H>(from);
  if (target) Execute<H>(target, data, what, std::forward<F>(call));
  return target;
}

}  // namespace

WorldHitTarget::WorldHitTarget() { AddKindBits(ui_kind::kWorldHitTarget); }

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime), self_(std::make_shared<EventSystem*>(this)) {}

// The installed hook holds only a weak pointer to this shared cell. It tests both the cell and the
// pointer inside, so it never reaches a destroyed system.
EventSystem::~EventSystem() { *self_ = nullptr; }

void EventSystem::Install() {
  std::weak_ptr<EventSystem*> weak = self_;
  // The earlier hook is moved into the new lambda before the assignment replaces it, so hooks form
  // a chain and the older one runs first.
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
  // New input goes into queue_ while processing_ is being walked, so a handler that feeds events
  // cannot invalidate the loop's iterators.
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
  // Bypasses the queue, so these events run ahead of input that is still waiting there.
  Process(PointerInput::Down(pointerId, screen));
  Process(PointerInput::Up(pointerId, screen));
}

void EventSystem::Drag(Vec2 from, Vec2 to, int moves, int pointerId) {
  Process(PointerInput::Down(pointerId, from));
  moves = std::max(moves, 1);
  for (int i = 1; i <= moves; ++i) {
    // With 4 moves t is 0.25, 0.5, 0.75 and 1, so the last move lands exactly on `to`. A drag of
    // 100 pixels makes its first move at 25, already past the default threshold of 10.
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
  // Records are held by unique_ptr, so a reference in use by a Handle method stays valid if a
  // handler brings in a new pointer id and the vector grows.
  auto fresh = std::make_unique<PointerEventData>();
  fresh->pointerId = pointerId;
  pointers_.push_back(std::move(fresh));
  return *pointers_.back();
}

void EventSystem::UpdateHover(PointerEventData& p) {
  // Hover is keyed on enter handlers alone: moving between children of one such node changes
  // nothing, and a node with only an exit handler is never tracked.
  Node* target = FindHandler<IPointerEnterHandler>(p.pointerCurrentRaycast.Get());
  if (target == p.pointerEnter.Get()) return;
  if (Node* old = p.pointerEnter.Get())
    Execute<IPointerExitHandler>(old, p, "pointer exit", [](IPointerExitHandler& h, PointerEventData& d) {
      h.OnPointerExit(d);
    });
  // Set between the two calls, so an exit handler still reads the node being left and an enter
  // handler reads the new one.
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
  // Without this fallback a node that handles only clicks would never become pointerPress, and
  // HandleUp compares the click target with that.
  if (!press) press = FindHandler<IPointerClickHandler>(hit);
  const double now = runtime_.time.unscaledTime;
  // Measured from press to press. With 0.3 seconds, presses on one node at 1.0, 1.2 and 1.6 count
  // 1, 2, 1. A press that finds no handler also counts 1.
  if (press && press == p.lastPress.Get() && now - p.clickTime < static_cast<double>(multiClickTime))
    ++p.clickCount;
  else
    p.clickCount = 1;
  p.clickTime = now;
  p.pointerPress = press;
  p.lastPress = press;
  // Fixed for the whole press: later moves go to this node even when the pointer is over another
  // one.
  p.pointerDrag = FindEitherHandler<IBeginDragHandler, IDragHandler>(hit);
}

void EventSystem::HandleMove(PointerEventData& p, Vec2 screen) {
  // Must be taken before position is overwritten, or the delta would be zero.
  p.delta = screen - p.position;
  p.position = screen;
  p.pointerCurrentRaycast = Raycast(screen);
  UpdateHover(p);
  // With no drag node the press stays eligible for a click however far the pointer wanders,
  // provided it is released over the same node.
  if (!p.pressed || !p.pointerDrag) return;

  // Distance is taken from the press point, not the previous move, so slow motion adds up. Exactly
  // 10 pixels does not start a drag at the default setting. Once begun, returning to the start
  // does not bring the click back.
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
  // The search starts from where the pointer went down, not where it was released, so the release
  // is reported on the side of the press.
  if (!upTarget || !HasHandler<IPointerUpHandler>(upTarget)) upTarget = FindHandler<IPointerUpHandler>(p.pointerPressRaycast.Get());
  Execute<IPointerUpHandler>(upTarget, p, "pointer up", [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });

  Node* clickTarget = FindHandler<IPointerClickHandler>(hit);
  // Both ends must resolve to the same node: releasing over another child of the pressed button
  // still clicks, releasing outside it does not.
  if (p.eligibleForClick && clickTarget && clickTarget == p.pointerPress.Get())
    Execute<IPointerClickHandler>(clickTarget, p, "pointer click",
                                  [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });

  if (p.dragging) {
    // Drop first, so the dropped-on element sees the dragged one before it settles.
    Bubble<IDropHandler>(hit, p, "drop", [](IDropHandler& h, PointerEventData& d) { h.OnDrop(d); });
    Execute<IEndDragHandler>(p.pointerDrag.Get(), p, "end drag",
                             [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
  }
  // Cleared only after the handlers have run, since they may read pressed, dragging and
  // pointerDrag. The hover update below then sees a finished press.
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
  // The record is reused, so later events of this pointer must not carry the old wheel motion.
  p.scrollDelta = {};
}

// --- raycasting ---

const Camera* EventSystem::OnlyCamera() const {
  const Camera* c = worldCamera.Get();
  // Null means no restriction, so disabling the chosen camera opens world hits to every camera in
  // the list.
  return c && c->IsActiveAndEnabled() ? c : nullptr;
}

Node* EventSystem::Raycast(Vec2 screen) {
  // Current() comes first because Raycast reads the list as it is; this is where a list
  // invalidated by a handler is rebuilt.
  return DrawList::Of(runtime_).Current().Raycast(screen, screenSize, OnlyCamera());
}

std::vector<Node*> EventSystem::RaycastAll(Vec2 screen) {
  std::vector<Node*> out;
  DrawList::Of(runtime_).Current().RaycastAll(screen, screenSize, OnlyCamera(), out);
  return out;
}

}  // namespace engine

// Pointer input for the UI and the map: the front end (or a test) feeds pointer down / move / up in
// screen pixels; the event system raycasts the topmost element that receives hits and delivers
// press, click, drag and drop events to the nearest ancestor that handles each of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace engine {

class Runtime;
class Canvas;

enum class PointerButton : std::uint8_t { Left, Right, Middle };

// What a handler learns about one pointer. One record per pointer id lives across its events.
struct PointerEventData {
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  Vec2 position;       // screen pixels, origin bottom-left, y up
  Vec2 delta;          // screen pixels moved since this pointer's previous event
  Vec2 pressPosition;  // where the current press started
  Vec2 scrollDelta;    // wheel motion of a scroll event
  Ref<Node> pointerCurrentRaycast;  // topmost element under the pointer now
  Ref<Node> pointerPressRaycast;    // topmost element under the pointer when it went down
  Ref<Node> pointerPress;           // the node that took the press (down handler, else click handler)
  Ref<Node> pointerDrag;            // the node that takes drag events of this press
  Ref<Node> pointerEnter;           // the node that got the last enter event
  bool pressed = false;             // between down and up
  bool dragging = false;            // a drag began and has not ended
  bool eligibleForClick = false;    // cleared once a drag begins
  int clickCount = 0;               // 1, 2, ... for quick repeated clicks on the same node
  double clickTime = -1.0;          // unscaled runtime time of the last press
  Ref<Node> lastPress;              // the press node of the previous press, for clickCount
  bool used = false;                // a handler may set it (Use) to stop delivery to later components

  void Use() { used = true; }
};

// Handler mixins. A component implements the ones it cares about; only active and enabled
// components receive events. Handlers may throw: the event system logs and carries on.
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  // The pointer went down over this node or a descendant with no nearer down handler.
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  // The pointer that went down over this node was released (anywhere).
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  // Down and up over this same node, with no drag in between.
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  // The pressed pointer moved past the drag threshold; called once per press.
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  // Each move while dragging (also the move that began the drag).
  virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  // The dragging pointer was released; runs after the drop on the element beneath it.
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct IDropHandler {
  virtual ~IDropHandler() = default;
  // A drag was released over this node; data.pointerDrag is what was dragged.
  virtual void OnDrop(PointerEventData& data) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  // The pointer came over this node (the nearest enter handler of the element under it).
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  // The pointer left the node that got the matching enter.
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  // Wheel motion over this node; data.scrollDelta holds it.
  virtual void OnScroll(PointerEventData& data) = 0;
};

// Makes a world-space (map) node receive pointer hits over its rectangle without drawing a sprite.
class WorldHitTarget : public Component {
 public:
  WorldHitTarget();
  int sortingOrder = 0;  // like SpriteRenderer::sortingOrder: higher is hit first
};

// One raw input from the front end.
struct PointerInput {
  enum class Kind : std::uint8_t { Down, Move, Up, Scroll };
  Kind kind = Kind::Move;
  int pointerId = 0;
  Vec2 position;
  PointerButton button = PointerButton::Left;
  Vec2 scroll;

  static PointerInput Down(int id, Vec2 screen, PointerButton b = PointerButton::Left) { return {Kind::Down, id, screen, b, {}}; }
  static PointerInput Move(int id, Vec2 screen) { return {Kind::Move, id, screen, PointerButton::Left, {}}; }
  static PointerInput Up(int id, Vec2 screen) { return {Kind::Up, id, screen, PointerButton::Left, {}}; }
  static PointerInput Wheel(int id, Vec2 screen, Vec2 wheel) { return {Kind::Scroll, id, screen, PointerButton::Left, wheel}; }
};

class EventSystem {
 public:
  // Bound to one runtime; nothing is delivered until Install() or a direct Process call.
  explicit EventSystem(Runtime& runtime);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Hooks ProcessQueued into the runtime's input phase (after any hook already there).
  // Safe if this object dies first: the hook then only runs the previous one.
  void Install();

  // --- feeding (queued, handled in the next frame's input phase) ---
  void PointerDown(int pointerId, Vec2 screen, PointerButton button = PointerButton::Left);
  void PointerMove(int pointerId, Vec2 screen);
  void PointerUp(int pointerId, Vec2 screen);
  void Scroll(int pointerId, Vec2 screen, Vec2 wheel);
  // Delivers everything queued, in order. The input phase calls it.
  void ProcessQueued();
  std::size_t QueuedCount() const { return queue_.size(); }

  // --- immediate delivery (tests, script runners, the autoplay bot) ---
  void Process(const PointerInput& input);
  // Down and up at one point.
  void Click(Vec2 screen, int pointerId = 0);
  // Down at `from`, `moves` evenly spaced moves ending at `to`, up at `to`.
  void Drag(Vec2 from, Vec2 to, int moves = 4, int pointerId = 0);

  // --- raycasting ---
  // Topmost element that receives hits at a screen point, read from the runtime's draw list
  // (DrawList.h), so only what is drawn there is hit: canvases first (higher sortingOrder first,
  // later ones first among equals), then world-space sprites and hit areas through the cameras.
  Node* Raycast(Vec2 screen);
  // Every element under the point, topmost first (debugging).
  std::vector<Node*> RaycastAll(Vec2 screen);

  // Screen pixels the pointer must travel from the press before a drag begins.
  float dragThreshold = 10.f;
  // Two clicks on the same node within this many seconds count as a double click.
  float multiClickTime = 0.3f;
  // Screen size in pixels for the world cameras (the canvases keep their own); the front end sets
  // it to the window's output size.
  Vec2 screenSize{1080.f, 1920.f};
  // The camera world hits go through; when empty (or inactive), every camera's, the top one first.
  Ref<Camera> worldCamera;

  // The record of a pointer id, or nullptr if it never sent an event.
  const PointerEventData* Pointer(int pointerId) const;

 private:
  PointerEventData& PointerFor(int pointerId);
  void HandleDown(PointerEventData& p, Vec2 screen, PointerButton button);
  void HandleMove(PointerEventData& p, Vec2 screen);
  void HandleUp(PointerEventData& p, Vec2 screen);
  void HandleScroll(PointerEventData& p, Vec2 screen, Vec2 wheel);
  void UpdateHover(PointerEventData& p);
  const Camera* OnlyCamera() const;

  Runtime& runtime_;
  std::shared_ptr<EventSystem*> self_;
  std::vector<PointerInput> queue_;
  std::vector<PointerInput> processing_;
  std::vector<std::unique_ptr<PointerEventData>> pointers_;
};

}  // namespace engine

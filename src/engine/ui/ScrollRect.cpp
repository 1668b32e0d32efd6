/*
 * Moves the content node within this node's rectangle in answer to drags, wheel steps and passing
 * frames. The pointer handlers write the content's position at once; LateUpdate then runs the
 * spring or glide, samples velocity during a drag and reports movement. OffsetAt holds the edge
 * rule that drag, wheel and glide share, with content and viewport both measured in the content's
 * parent space. Position writes go through SetContentPosition, which keeps a disabled axis still.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"

namespace engine {

namespace {

// Pulling past an edge moves the content less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  // The result keeps the sign of the pull and stays below viewSize: 100 past the edge of a 1000
  // wide view gives about 52.
  return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
         (overStretching < 0.f ? -1.f : 1.f);
}

// A critically damped spring toward target (the editors' "smooth damp").
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True once the step has reached or passed the target from either side; snapping there and
  // dropping the velocity prevents oscillation.
  if ((target - current > 0.f) == (output > target)) {
    output = target;
    velocity = 0.f;
  }
  return output;
}

float AxisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
float& AxisRef(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

float ScrollRect::CanvasScale() const {
  const Canvas* canvas = node()->GetComponentInParent<Canvas>();
  // Falls back to 1 without a usable canvas, because OnDrag divides by this.
  return canvas && canvas->scaleFactor > 0.f ? canvas->scaleFactor : 1.f;
}

Rect ScrollRect::ViewportBounds() const {
  const Node* c = content.Get();
  const Node* parent = c ? c->Parent() : nullptr;
  Affine2 toParent = node()->WorldMatrix();
  // Goes through world space, so the content need not be a direct child of this node.
  if (parent) toParent = parent->WorldMatrix().Inverse() * toParent;
  return TransformedBounds(toParent, node()->LocalRect());
}

Rect ScrollRect::ContentBoundsAt(Vec2 position) const {
  const Node* c = content.Get();
  if (!c) return {};
  return TransformedBounds(Affine2::Compose(position, c->transform.rotation, c->transform.scale), c->LocalRect());
}

Rect ScrollRect::ContentBounds() const {
  const Node* c = content.Get();
  return c ? ContentBoundsAt(c->transform.position) : Rect{};
}

Vec2 ScrollRect::OffsetAt(Vec2 position) const {
  Vec2 offset;
  const Node* c = content.Get();
  if (!c || movementType == MovementType::Unrestricted) return offset;
  const Rect view = ViewportBounds();
  Rect bounds = ContentBoundsAt(position);
  // Content smaller than the viewport is held where its pivot puts it.
  const float excessX = view.Width() - bounds.Width();
  // Widening the bounds to the view's size by pivot share gives small content one resting place.
  // With pivot 0.5, content 40 wide in a view of 100 grows by 30 on each side, so only its centred
  // position yields no offset.
  if (excessX > 0.f) {
    bounds.xMin -= excessX * c->transform.pivot.x;
    bounds.xMax += excessX * (1.f - c->transform.pivot.x);
  }
  const float excessY = view.Height() - bounds.Height();
  if (excessY > 0.f) {
    bounds.yMin -= excessY * c->transform.pivot.y;
    bounds.yMax += excessY * (1.f - c->transform.pivot.y);
  }
  if (horizontal) {
    // A gap at the left gives a negative offset, one at the right a positive offset; adding it to
    // the position closes the gap.
    if (bounds.xMin > view.xMin) offset.x = view.xMin - bounds.xMin;
    else if (bounds.xMax < view.xMax) offset.x = view.xMax - bounds.xMax;
  }
  if (vertical) {
    if (bounds.yMin > view.yMin) offset.y = view.yMin - bounds.yMin;
    else if (bounds.yMax < view.yMax) offset.y = view.yMax - bounds.yMax;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  Node* c = content.Get();
  if (!c) return;
  if (!horizontal) position.x = c->transform.position.x;
  if (!vertical) position.y = c->transform.position.y;
  c->transform.position = position;
}

Vec2 ScrollRect::NormalizedPosition() const {
  Vec2 out;
  if (!content) return out;
  const Rect view = ViewportBounds();
  const Rect bounds = ContentBounds();
  const float roomX = bounds.Width() - view.Width();
  const float roomY = bounds.Height() - view.Height();
  // Content 1500 wide in a view of 1000 has 500 of room; with its left edge 200 before the view's,
  // this gives 0.4. Elastic pulls can go outside 0..1, and an axis without room stays 0.
  if (roomX > 0.f) out.x = (view.xMin - bounds.xMin) / roomX;
  if (roomY > 0.f) out.y = (view.yMin - bounds.yMin) / roomY;
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 normalized) {
  Node* c = content.Get();
  if (!c) return;
  const Rect view = ViewportBounds();
  const Rect bounds = ContentBounds();
  Vec2 position = c->transform.position;
  const float roomX = bounds.Width() - view.Width();
  const float roomY = bounds.Height() - view.Height();
  // Shifts by the difference between wanted and present edge, so pivot and scale need no separate
  // handling. The input is not clamped here.
  if (roomX > 0.f) position.x += (view.xMin - normalized.x * roomX) - bounds.xMin;
  if (roomY > 0.f) position.y += (view.yMin - normalized.y * roomY) - bounds.yMin;
  SetContentPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (data.button != PointerButton::Left || !content) return;
  velocity = {};
  dragging_ = true;
  pointerStart_ = data.position;
  contentStart_ = content->transform.position;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  Node* c = content.Get();
  if (!dragging_ || !c) return;
  // Screen pixels to canvas units, then into the content's parent space.
  Vec2 moved = (data.position - pointerStart_) / CanvasScale();
  if (const Node* parent = c->Parent()) moved = parent->WorldMatrix().Inverse().ApplyVector(moved);
  // Measured from where the drag began, not from the last event, so the rubber reduction below is
  // never applied on top of itself.
  Vec2 position = contentStart_ + moved;
  if (!horizontal) position.x = c->transform.position.x;
  if (!vertical) position.y = c->transform.position.y;
  const Vec2 offset = OffsetAt(position);
  if (movementType == MovementType::Clamped) {
    position += offset;
  } else if (movementType == MovementType::Elastic) {
    const Rect view = ViewportBounds();
    // Adding the offset puts the content at the edge; subtracting the smaller rubber distance lets
    // it stand past it on the pulled side.
    if (offset.x != 0.f) position.x = position.x + offset.x - RubberDelta(offset.x, view.Width());
    if (offset.y != 0.f) position.y = position.y + offset.y - RubberDelta(offset.y, view.Height());
  }
  SetContentPosition(position);
}

// Velocity is kept, as LateUpdate glides on with it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  Node* c = content.Get();
  if (!c) return;
  Vec2 wheel = data.scrollDelta;
  // A one-axis view takes the dominant wheel axis.
  if (horizontal && !vertical && std::fabs(wheel.y) > std::fabs(wheel.x)) wheel = {wheel.y, 0.f};
  if (vertical && !horizontal && std::fabs(wheel.x) > std::fabs(wheel.y)) wheel = {0.f, wheel.x};
  Vec2 position = c->transform.position + wheel * scrollSensitivity;
  // Elastic content may overshoot here; LateUpdate springs it back.
  if (movementType == MovementType::Clamped) position += OffsetAt(position);
  SetContentPosition(position);
}

void ScrollRect::OnEnable() {
  // Keeps moves made while disabled from counting as movement in the first frame.
  if (content) previousPosition_ = content->transform.position;
}

void ScrollRect::OnDisable() {
  // Further drag events are ignored until a new drag begins.
  dragging_ = false;
  velocity = {};
}

void ScrollRect::LateUpdate() {
  Node* c = content.Get();
  if (!c) return;
  const float dt = runtime().time.unscaledDeltaTime;
  // The velocity measurement below divides by dt.
  if (dt <= 0.f) return;
  Vec2 position = c->transform.position;
  const Vec2 offset = OffsetAt(position);
  if (!dragging_ && (offset != Vec2{} || velocity != Vec2{})) {
    for (int axis = 0; axis < 2; ++axis) {
      if (!(axis == 0 ? horizontal : vertical)) {
        AxisRef(velocity, axis) = 0.f;
        continue;
      }
      float& v = AxisRef(velocity, axis);
      float& p = AxisRef(position, axis);
      if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0.f) {
        // The spring starts from the velocity the drag or glide left, so the release has no jolt.
        p = SmoothDamp(p, p + AxisOf(offset, axis), v, elasticity, dt);
        if (std::fabs(v) < 1.f) v = 0.f;
      } else if (inertia) {
        // Raising to dt makes the decay independent of frame rate: at 0.135, a speed of 1000 is
        // 135 after one second, however many frames that took.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1.f) v = 0.f;
        p += v * dt;
      } else {
        v = 0.f;
      }
    }
    if (movementType == MovementType::Clamped) position += OffsetAt(position);
    SetContentPosition(position);
    // Read back because SetContentPosition may have kept a disabled axis.
    position = c->transform.position;
  }
  if (dragging_ && inertia) {
    const Vec2 measured = (position - previousPosition_) / dt;
    // Blending smooths uneven pointer events: at dt 0.02 a fifth of the new measurement enters.
    // Holding the pointer still before release therefore drains the velocity.
    velocity = Vec2::Lerp(velocity, measured, dt * 10.f);
  }
  // Comparing with the last reported position also catches moves from drags, the wheel or other
  // code, and merges them into one event per frame.
  if (position != previousPosition_) {
    previousPosition_ = position;
    onValueChanged.Invoke(NormalizedPosition());
  }
}

}  // namespace engine

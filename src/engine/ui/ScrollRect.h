// A scroll view: dragging moves the content inside the viewport (this node's rectangle); released,
// it glides on with inertia and, when elastic, springs back inside the viewport's edges.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

enum class MovementType {
  Unrestricted,  // the content may leave the viewport
  Elastic,       // it may be pulled past an edge and springs back
  Clamped,       // it stops at the edges
};

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IScrollHandler {
 public:
  // The moved node; usually a child of this one, larger than the viewport along the scrolled axis.
  Ref<Node> content;
  bool horizontal = true;
  bool vertical = false;
  MovementType movementType = MovementType::Elastic;
  // Seconds the spring takes (roughly) to bring elastic content back inside.
  float elasticity = 0.1f;
  bool inertia = true;
  // Fraction of the velocity kept after one second of gliding.
  float decelerationRate = 0.135f;
  // Canvas units moved per wheel step.
  float scrollSensitivity = 20.f;
  // Content velocity in its parent's units per second (measured while dragging, decays after).
  Vec2 velocity;
  // Fires with NormalizedPosition whenever the content moved during a frame.
  Event<Vec2> onValueChanged;

  // 0..1 per axis: 0 shows the content's left (bottom) edge, 1 its right (top) edge.
  Vec2 NormalizedPosition() const;
  // Moves the content to a normalized position at once (enabled axes only).
  void SetNormalizedPosition(Vec2 normalized);
  // Drops any velocity (the content stops gliding now).
  void StopMovement() { velocity = {}; }
  bool Dragging() const { return dragging_; }
  // The viewport and the content's bounds, both in the content's parent space.
  Rect ViewportBounds() const;
  Rect ContentBounds() const;

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Inertia and the elastic spring run after every Update.
  void LateUpdate() override;

 private:
  Rect ContentBoundsAt(Vec2 position) const;
  // How far the content at `position` must move to sit inside the viewport (zero if unrestricted).
  Vec2 OffsetAt(Vec2 position) const;
  void SetContentPosition(Vec2 position);
  float CanvasScale() const;

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 previousPosition_;
};

}  // namespace engine

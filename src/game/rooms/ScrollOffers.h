// The shop's row of offers: a drag moves it sideways, and let go it glides to the nearest of its
// snap points (the content positions that centre an offer). With fewer than three offers every
// point is the middle one, so the row stays where it is; the full-heal offer adds a point.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace game {

class ScrollOffers : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  static constexpr float kSnapSpeed = 10.f;  // fraction of the way per second, roughly

  engine::Ref<engine::Node> content;
  int CountPoint = 3;
  std::vector<engine::Vec2> PosBinding;  // content positions, one per snap point
  int selected = 1;

  // Glides to point `index` (clamped to the points there are).
  void SnapTo(int index);
  // Puts the content at point `index` at once.
  void JumpTo(int index);
  // The point nearest to where the content is.
  int Nearest() const;
  bool Dragging() const { return dragging_; }

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 protected:
  void Update() override;

 private:
  float CanvasScale() const;
  bool dragging_ = false;
};

}  // namespace game

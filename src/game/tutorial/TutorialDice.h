// A practice die of the combination board: dragged by the pointer; let go anywhere but on the
// practice card, it goes back to its place. Its name "Dicey_" + value carries the value at index 6.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Canvas;
}

namespace game {

class TutorialDice : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  explicit TutorialDice(int value) : numberDicey(value) {}

  int numberDicey;
  bool draggable = false;
  engine::Ref<engine::Canvas> canvas;
  engine::Vec2 homePosition;

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  bool Dragging() const { return dragging_; }

 private:
  engine::Ref<engine::Node> startParent_;
  bool dragging_ = false;
};

}  // namespace game

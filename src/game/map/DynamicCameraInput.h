// The map's gestures, on the level maps' parent so that every platform and the background pass
// their drags and wheel turns up to it (taps stay with the platforms): one finger pans the
// camera, two fingers pinch its zoom, the wheel zooms by one unit per notch.
#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"

namespace game {

class DynamicCamera;

class DynamicCameraInput : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IScrollHandler {
 public:
  engine::Ref<DynamicCamera> camera;
  // The screen the pointers are measured on (the front end keeps its size current).
  engine::Ref<engine::Canvas> canvas;

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void OnScroll(engine::PointerEventData& data) override;

 private:
  engine::Vec2 ScenePoint(engine::Vec2 screen) const;
  std::map<int, engine::Vec2> fingers_;  // pointer id -> last screen position
};

}  // namespace game

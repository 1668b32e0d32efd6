/*
 * Turns pointer events into camera calls by remembering the last screen position of each dragging
 * finger. The number of remembered fingers decides the gesture: one pans, two pinch, and with more
 * the positions are still updated but the camera is left alone. Pan points are converted to scene
 * units, while pinch distances stay in screen units.
 */
#include "game/map/DynamicCameraInput.h"

#include "game/map/DynamicCamera.h"

namespace game {

engine::Vec2 DynamicCameraInput::ScenePoint(engine::Vec2 screen) const {
  if (!camera || !camera->_camera) return {};
  const engine::Vec2 size = canvas ? canvas->screenSize : engine::Canvas::kReferenceSize;
  return camera->_camera->ScreenToWorld(screen, size);
}

void DynamicCameraInput::OnBeginDrag(engine::PointerEventData& data) {
  fingers_[data.pointerId] = data.position;
  if (!camera) return;
  // The pan is anchored where the finger was pressed, and PointerHeld below then passes the
  // current point, so the distance covered before the drag began counts too.
  if (fingers_.size() == 1) camera->PointerDown(ScenePoint(data.pressPosition));
  // A second finger turns the pan into a pinch.
  if (fingers_.size() == 2) camera->PointerReleased();
  if (fingers_.size() == 1) camera->PointerHeld(ScenePoint(data.position));
}

void DynamicCameraInput::OnDrag(engine::PointerEventData& data) {
  auto it = fingers_.find(data.pointerId);
  if (it == fingers_.end() || !camera) return;
  const engine::Vec2 before = it->second;
  it->second = data.position;
  if (fingers_.size() == 1) {
    camera->PointerHeld(ScenePoint(data.position));
    return;
  }
  if (fingers_.size() == 2) {
    const engine::Vec2 other = fingers_.begin()->first == data.pointerId ? std::next(fingers_.begin())->second
                                                                         : fingers_.begin()->second;
    // One event moves one finger, so the other's stored position serves both distances. With the
    // other at x 0 and this one going from 100 to 130, Pinch gets 130 and 100, and the positive
    // difference makes the view smaller.
    camera->Pinch(engine::Vec2::Distance(data.position, other), engine::Vec2::Distance(before, other));
  }
}

void DynamicCameraInput::OnEndDrag(engine::PointerEventData& data) {
  fingers_.erase(data.pointerId);
  // When one finger of a pinch is lifted, the remaining one does not pan: the hold ended when the
  // second finger arrived, and it takes a new PointerDown to set it.
  if (camera && fingers_.empty()) camera->PointerReleased();
}

void DynamicCameraInput::OnScroll(engine::PointerEventData& data) {
  // Zoom does not look at the input switch itself, unlike Pinch, so it is tested here.
  if (camera && DynamicCamera::CameraActive()) camera->Zoom(data.scrollDelta.y);
}

}  // namespace game

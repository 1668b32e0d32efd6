#include "game/map/DynamicCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace game {

namespace {
constexpr float kMapUnitsPerCameraUnit = 100.f;
}

engine::Vec2 DynamicCamera::Position() const { return node()->transform.position; }

void DynamicCamera::OnEnable() {
  active_ = true;
  PosCamera(node()->transform.position);
}

void DynamicCamera::Zoom(float increment) {
  if (!_camera) return;
  _camera->orthographicSize = std::clamp(_camera->orthographicSize - increment, zoomMin, zoomMax);
}

bool DynamicCamera::SearchClick(engine::Vec2 n, engine::Vec2 o) {
  const bool inside = o.x - kDragTest < n.x && n.x < o.x + kDragTest && o.y - kDragTest < n.y && n.y < o.y + kDragTest;
  return !inside;
}

engine::Vec2 DynamicCamera::Clamp(engine::Vec2 p) const {
  return {std::clamp(p.x, restrictionsX_Min, std::max(restrictionsX_Min, restrictionsX_Max)),
          std::clamp(p.y, restrictionsY_Min, std::max(restrictionsY_Min, restrictionsY_Max))};
}

void DynamicCamera::PointerDown(engine::Vec2 scenePoint) {
  if (!active_) return;
  touch_ = scenePoint;
  held_ = true;
  held_point_ = scenePoint;
}

void DynamicCamera::PointerHeld(engine::Vec2 scenePoint) {
  if (!active_ || !held_) return;
  held_point_ = scenePoint;
}

void DynamicCamera::PointerReleased() {
  held_ = false;
  if (active_) oldPosCamera = newPosCamera;
}

void DynamicCamera::Pinch(float distanceNow, float distanceBefore) {
  if (!active_) return;
  // The fingers' own motion: the animation speed does not change how fast a pinch zooms.
  Zoom((distanceNow - distanceBefore) * runtime().time.unscaledDeltaTime * kPinchFactor);
}

void DynamicCamera::Update() {
  if (!active_) return;
  if (held_) {
    // The point under the finger stays under it: the camera moves by what the finger moved.
    const engine::Vec2 pos = node()->transform.position;
    const engine::Vec2 wanted = Clamp(pos + (touch_ - held_point_));
    const float k = std::clamp(kPanSpeed * runtime().time.unscaledDeltaTime, 0.f, 1.f);
    const engine::Vec2 moved = engine::Vec2::LerpUnclamped(pos, wanted, k);
    // The finger's scene point moves with the camera.
    held_point_ += moved - pos;
    node()->transform.position = moved;
    FollowBackground();
    newPosCamera = moved;
  }
  click = SearchClick(newPosCamera, oldPosCamera);
}

void DynamicCamera::FollowBackground() {
  if (mainBackGround) mainBackGround->transform.position = node()->transform.position * kMapUnitsPerCameraUnit;
}

void DynamicCamera::FollowHero(engine::Vec2 hero) {
  if (!active_ || !_camera || held_) return;
  const float halfHeight = _camera->orthographicSize;
  const float halfWidth = halfHeight * 9.f / 16.f;
  const engine::Vec2 d = hero - node()->transform.position;
  if (std::abs(d.x) < halfWidth * 0.6f && d.y > -halfHeight * 0.6f && d.y < halfHeight * 0.3f) return;
  // The hero ends a little below the middle: the way ahead is up.
  SetNewPosCamera(Clamp(hero + engine::Vec2{0.f, halfHeight * 0.3f}));
}

void DynamicCamera::PlaceAt(engine::Vec2 p) {
  node()->transform.position = p;
  FollowBackground();
  PosCamera(p);
}

void DynamicCamera::SetNewPosCamera(engine::Vec2 newPos) {
  if (glide_) StopRoutine(glide_);
  if (IsActiveAndEnabled()) glide_ = StartRoutine(NewPosCamera(newPos), "DynamicCamera.Glide");
}

engine::Routine DynamicCamera::NewPosCamera(engine::Vec2 target) {
  float t = 0.f;
  while (t < 1.f) {
    // Closes the same share of the gap per second of game time at any animation speed: one frame
    // at 3x is three frames at 1x.
    const engine::Time& time = runtime().time;
    const float step = std::clamp(time.unscaledDeltaTime, 0.f, 1.f);
    const float k = time.timeScale == 1.f ? step : 1.f - std::pow(1.f - step, time.timeScale);
    node()->transform.position = engine::Vec2::LerpUnclamped(node()->transform.position, target, k);
    FollowBackground();
    co_await engine::NextFrame();
    t += runtime().time.deltaTime;
  }
  PosCamera(node()->transform.position);
}

}  // namespace game

// The map camera: a drag pans it inside the map's bounds, two fingers or the wheel zoom it, a
// gesture that moved it 0.4 units or more is a drag (taps on platforms then do nothing), and the
// windows over the map switch its input off while they are open. Positions are in camera units
// (100 map units each); the orthographic size is half the view's height in those units.
#pragma once

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class DynamicCamera : public engine::Component {
 public:
  static constexpr float kDragTest = 0.4f;
  static constexpr float kPanSpeed = 18.f;
  static constexpr float kPinchFactor = 0.7f;

  engine::Ref<engine::Camera> _camera;
  bool click = false;  // the current gesture moved the camera: it is a drag
  float restrictionsX_Min = -5.f, restrictionsX_Max = 5.f, restrictionsY_Min = -5.f, restrictionsY_Max = 5.f;
  float zoomMin = 10.f, zoomMax = 16.f;
  engine::Ref<engine::Node> mainBackGround;  // follows the camera
  engine::Vec2 oldPosCamera, newPosCamera;

  // Camera input on or off, shared by every camera controller.
  static bool CameraActive() { return active_; }
  static void CameraActive(bool on) { active_ = on; }
  void isActive() { active_ = !active_; }
  void PosCamera(engine::Vec2 p) { oldPosCamera = newPosCamera = p; }
  void Zoom(float increment);
  static bool SearchClick(engine::Vec2 newPos, engine::Vec2 oldPos);
  // Glides the camera to `newPos` over one second.
  void SetNewPosCamera(engine::Vec2 newPos);
  // After a walk: when the hero stands outside the middle of the view, the camera glides
  // toward it (inside the bounds). `hero` in camera units.
  void FollowHero(engine::Vec2 hero);
  // Puts the camera (and background) at a point at once.
  void PlaceAt(engine::Vec2 p);

  // From the map's gestures (DynamicCameraInput), in camera units.
  void PointerDown(engine::Vec2 scenePoint);
  void PointerHeld(engine::Vec2 scenePoint);
  void PointerReleased();
  void Pinch(float distanceNow, float distanceBefore);
  engine::Vec2 Position() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine NewPosCamera(engine::Vec2 target);
  void FollowBackground();
  engine::Vec2 Clamp(engine::Vec2 p) const;

  static inline bool active_ = true;
  engine::Vec2 touch_;
  bool held_ = false;
  engine::Vec2 held_point_;
  engine::RoutineHandle glide_;
};

}  // namespace game

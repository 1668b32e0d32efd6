// Turns SDL input events into the game's pointer calls (pointer id, screen position in output
// pixels with the origin bottom-left and y up), zoom steps, key names and quit requests.
// The mouse is pointer 0; each touch finger is pointer (finger id + 1).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Math.h"

union SDL_Event;

namespace app {

// What the pointer event system implements to receive the pointers.
class PointerSink {
 public:
  virtual ~PointerSink() = default;
  virtual void PointerDown(int pointerId, engine::Vec2 screen) = 0;
  virtual void PointerMove(int pointerId, engine::Vec2 screen) = 0;
  virtual void PointerUp(int pointerId, engine::Vec2 screen) = 0;
};

// Window size in points (mouse coordinates) and the output size in pixels (high-DPI screens
// have more pixels than points).
struct ScreenMetrics {
  int windowWidth = 540, windowHeight = 960;
  int pixelWidth = 540, pixelHeight = 960;
};

class InputMapper {
 public:
  InputMapper() = default;
  InputMapper(const InputMapper&) = delete;
  InputMapper& operator=(const InputMapper&) = delete;

  PointerSink* sink = nullptr;
  // Zoom in wheel notches: positive zooms in (wheel up, fingers spreading).
  std::function<void(float)> onZoom;
  // Key presses by SDL key name ("Space", "Return", "A", "Escape", "AC Back"); repeats are dropped.
  std::function<void(const std::string&)> onKey;
  std::function<void()> onQuit;
  // The hurry key (Space or Shift) or a second finger held down (true) and let go (false).
  std::function<void(bool)> onHurry;
  // F11.
  std::function<void()> onFullscreen;

  void SetMetrics(const ScreenMetrics& m) { metrics_ = m; }
  const ScreenMetrics& Metrics() const { return metrics_; }

  // Handles one event; true when it was an input event this mapper used.
  bool Handle(const SDL_Event& event);

  // Fingers currently down, for tests and the pinch.
  std::size_t FingersDown() const { return fingers_.size(); }

 private:
  engine::Vec2 FromWindowPoint(float x, float y) const;
  engine::Vec2 FromTouch(float nx, float ny) const;
  float PinchDistance() const;

  ScreenMetrics metrics_;
  bool mouseDown_ = false;
  std::map<std::int64_t, engine::Vec2> fingers_;  // finger id -> last position
  float pinchStart_ = 0.f;                        // distance at the last reported pinch step
  int hurryKeys_ = 0;                             // hurry keys down now
  bool hurrying_ = false;                         // what onHurry last said
  void UpdateHurry();
};

}  // namespace app

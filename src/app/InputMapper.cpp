#include "app/InputMapper.h"

#include <SDL.h>

#include <cmath>

namespace app {

namespace {
// A pinch across the full height of the screen counts as this many wheel notches.
constexpr float kNotchesPerScreenHeight = 8.f;

int PointerIdOfFinger(SDL_FingerID finger) { return static_cast<int>(finger) + 1; }
bool IsHurryKey(SDL_Keycode key) { return key == SDLK_SPACE || key == SDLK_LSHIFT || key == SDLK_RSHIFT; }
}  // namespace

void InputMapper::UpdateHurry() {
  const bool now = hurryKeys_ > 0 || fingers_.size() >= 2;
  if (now == hurrying_) return;
  hurrying_ = now;
  if (onHurry) onHurry(now);
}

engine::Vec2 InputMapper::FromWindowPoint(float x, float y) const {
  const float sx = metrics_.windowWidth > 0 ? static_cast<float>(metrics_.pixelWidth) / static_cast<float>(metrics_.windowWidth) : 1.f;
  const float sy = metrics_.windowHeight > 0 ? static_cast<float>(metrics_.pixelHeight) / static_cast<float>(metrics_.windowHeight) : 1.f;
  return {x * sx, static_cast<float>(metrics_.pixelHeight) - y * sy};
}

engine::Vec2 InputMapper::FromTouch(float nx, float ny) const {
  return {nx * static_cast<float>(metrics_.pixelWidth), (1.f - ny) * static_cast<float>(metrics_.pixelHeight)};
}

float InputMapper::PinchDistance() const {
  if (fingers_.size() < 2) return 0.f;
  auto it = fingers_.begin();
  const engine::Vec2 a = it->second;
  const engine::Vec2 b = (++it)->second;
  return engine::Vec2::Distance(a, b);
}

bool InputMapper::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as synthetic mouse events; the finger events already carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      const engine::Vec2 p = FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseDown_) return true;  // a lost up or repeated down: keep the pair balanced
      mouseDown_ = down;
      if (sink) down ? sink->PointerDown(0, p) : sink->PointerUp(0, p);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      // Only while pressed: the game is played by touch, which has no hover.
      if (!mouseDown_) return true;
      if (sink) sink->PointerMove(0, FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      float dy = e.wheel.preciseY != 0.f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      if (dy != 0.f && onZoom) onZoom(dy);
      return true;
    }
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // mouse events replayed as touch
      const engine::Vec2 p = FromTouch(e.tfinger.x, e.tfinger.y);
      fingers_[e.tfinger.fingerId] = p;
      pinchStart_ = PinchDistance();
      UpdateHurry();
      if (sink) sink->PointerDown(PointerIdOfFinger(e.tfinger.fingerId), p);
      return true;
    }
    case SDL_FINGERMOTION: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) return true;  // a finger we never saw go down
      const engine::Vec2 p = FromTouch(e.tfinger.x, e.tfinger.y);
      it->second = p;
      if (sink) sink->PointerMove(PointerIdOfFinger(e.tfinger.fingerId), p);
      if (fingers_.size() == 2 && metrics_.pixelHeight > 0) {
        const float now = PinchDistance();
        const float notches = (now - pinchStart_) / static_cast<float>(metrics_.pixelHeight) * kNotchesPerScreenHeight;
        if (notches != 0.f && onZoom) onZoom(notches);
        pinchStart_ = now;
      }
      return true;
    }
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) return true;
      fingers_.erase(it);
      pinchStart_ = PinchDistance();
      UpdateHurry();
      if (sink) sink->PointerUp(PointerIdOfFinger(e.tfinger.fingerId), FromTouch(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_KEYDOWN: {
      // Escape and the phone's back key are keys like the others: the game opens and closes its
      // pause panel with them. Closing the window quits.
      if (e.key.repeat) return true;
      if (IsHurryKey(e.key.keysym.sym)) {
        ++hurryKeys_;
        UpdateHurry();
      }
      if (e.key.keysym.sym == SDLK_F11) {
        if (onFullscreen) onFullscreen();
        return true;
      }
      if (onKey) onKey(SDL_GetKeyName(e.key.keysym.sym));
      return true;
    }
    case SDL_KEYUP: {
      if (IsHurryKey(e.key.keysym.sym) && hurryKeys_ > 0) {
        --hurryKeys_;
        UpdateHurry();
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace app

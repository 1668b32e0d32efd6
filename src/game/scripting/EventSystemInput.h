// The input sink of real play: pointer events go to the engine's event system queue (handled in
// the next frame's input phase, as a person's are); keys go to whoever the front end names.
#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/EventSystem.h"
#include "game/scripting/ScriptInput.h"

namespace game::scripting {

class EventSystemInput final : public IScriptInput {
 public:
  explicit EventSystemInput(engine::EventSystem& events, std::function<void(std::string_view)> onKey = {})
      : events_(events), onKey_(std::move(onKey)) {}

  void PointerDown(int pointerId, engine::Vec2 screen) override { events_.PointerDown(pointerId, screen); }
  void PointerMove(int pointerId, engine::Vec2 screen) override { events_.PointerMove(pointerId, screen); }
  void PointerUp(int pointerId, engine::Vec2 screen) override { events_.PointerUp(pointerId, screen); }
  void Scroll(int pointerId, engine::Vec2 screen, engine::Vec2 wheel) override {
    events_.Scroll(pointerId, screen, wheel);
  }
  void KeyPress(std::string_view key) override {
    if (onKey_) onKey_(key);
  }

 private:
  engine::EventSystem& events_;
  std::function<void(std::string_view)> onKey_;
};

}  // namespace game::scripting

// Where scripted and recorded input goes: the same calls the front end makes when a person
// plays. Implementations queue the events for the runtime's next input phase (the engine's
// pointer event system does), so a script exercises exactly the path a person's taps take.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace game::scripting {

class IScriptInput {
 public:
  virtual ~IScriptInput() = default;
  // Screen pixels, origin bottom-left, y up; pointerId tells fingers apart.
  virtual void PointerDown(int pointerId, engine::Vec2 screen) = 0;
  virtual void PointerMove(int pointerId, engine::Vec2 screen) = 0;
  virtual void PointerUp(int pointerId, engine::Vec2 screen) = 0;
  virtual void Scroll(int pointerId, engine::Vec2 screen, engine::Vec2 wheel) = 0;
  // A key by its front-end name ("Escape", "Space", "Return"); unknown names are ignored.
  virtual void KeyPress(std::string_view key) = 0;
};

}  // namespace game::scripting

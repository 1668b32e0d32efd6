// Records a person's play as a script while passing every input on: the front end feeds the
// recorder instead of the event system. Each line is flushed as it is written, so a crash leaves
// the play up to that point. Replaying the file with the same seed and flags repeats the play.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/scripting/ScriptInput.h"

namespace engine {
class Runtime;
}

namespace game::scripting {

// Writes, for each input, the frames waited since the previous one and the input itself, in
// canvas coordinates (the window size may differ on replay): "tap X,Y hold N" for a press that
// stayed still, otherwise "down", "move" and "up" lines as they came; "scroll" and "press".
// Pointer motion with no button down is not written: a phone has no hover, and nothing in the
// game reacts to it. A frame is the runtime's frame count when the input was fed, so the front
// end must step the runtime at the fixed 1/60 s while recording for the play to replay exactly.
class Recorder final : public IScriptInput {
 public:
  // Starts counting frames from the runtime's current frame; `forward` gets every input.
  Recorder(const engine::Runtime& runtime, IScriptInput& forward, std::ostream& out);
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // The header: a title line and the flags a replay starts with ("# pips-args: --seed 7 ...").
  void WriteHeader(const std::vector<std::string>& launchArguments);
  // Writes a press still held and the frames run since the last input. Safe to call twice.
  void Finish();

  // Names what lies under a screen point, written as a comment after the line; optional.
  std::function<std::string(engine::Vec2 screen)> describe;

  void PointerDown(int pointerId, engine::Vec2 screen) override;
  void PointerMove(int pointerId, engine::Vec2 screen) override;
  void PointerUp(int pointerId, engine::Vec2 screen) override;
  void Scroll(int pointerId, engine::Vec2 screen, engine::Vec2 wheel) override;
  void KeyPress(std::string_view key) override;

 private:
  // A press that may still turn out to be a tap.
  struct PendingPress {
    int pointerId = 0;
    long long frame = 0;
    engine::Vec2 screen;
    std::string point;
  };

  long long Frame() const;
  std::string PointText(engine::Vec2 screen) const;
  void WriteLine(long long frame, const std::string& line, std::optional<engine::Vec2> describeAt);
  void FlushPendingPress();
  std::string WithId(std::string line, int pointerId) const;

  const engine::Runtime& runtime_;
  IScriptInput& forward_;
  std::ostream& out_;
  long long startFrame_ = 0;
  long long cursor_ = 0;  // frame of the last written input
  std::optional<PendingPress> pending_;
  std::set<int> pressed_;
  bool finished_ = false;
};

}  // namespace game::scripting

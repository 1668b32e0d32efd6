// A play script: the steps a tester (or a recording) feeds the running game, one a line, and
// the launch arguments a recording carries in its header. Built by ParseScript, run by
// ScriptRunner.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game::scripting {

// Where a pointer goes: a node by name or '/' path (with an offset in canvas units), or a
// point in canvas coordinates.
struct Target {
  bool isPoint = false;
  std::string path;        // node name or path, when !isPoint
  engine::Vec2 offset;     // added to the node's centre
  engine::Vec2 point;      // canvas coordinates, when isPoint
  std::string text;        // as written, for messages
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// "hero.HP >= 10" or "node Btn_EndOfTurn.active == true".
struct Condition {
  bool isNode = false;
  std::string path;      // state path ("hero.HP") or node name / path
  std::string property;  // node property: exists, active, name, x, y, alpha, text
  CompareOp op = CompareOp::Equal;
  std::string expected;  // literal as written (quotes removed)
  bool expectedQuoted = false;
  std::string text;      // the whole expression, for messages
};

enum class StepKind { Wait, Frames, Tap, Drag, Down, Move, Up, Scroll, Press, Until, Expect, Dump, Screenshot };

struct Step {
  StepKind kind = StepKind::Frames;
  int line = 0;          // 1-based line in the script file
  std::string text;      // the line as written, without its comment
  int frames = 0;        // frames, wait (converted), tap hold, drag duration
  double seconds = 0.0;  // wait; until timeout
  Target target;         // tap, drag start, down, move, up, scroll
  Target to;             // drag end
  int pointerId = 0;     // down, move, up, scroll
  engine::Vec2 wheel;    // scroll
  std::string key;       // press
  Condition condition;   // until, expect
  std::string file;      // dump, screenshot
};

struct Script {
  std::vector<Step> steps;
  // Command-line flags from a "# pips-args:" header line, split into words.
  std::vector<std::string> launchArguments;
};

inline constexpr double kFrameSeconds = 1.0 / 60.0;
inline constexpr int kDefaultTapHoldFrames = 1;
inline constexpr int kDefaultDragFrames = 10;
inline constexpr double kDefaultUntilTimeoutSeconds = 10.0;
// The header line a recording starts with; the runner reads the flags after it back.
inline constexpr const char* kLaunchArgumentsHeader = "# pips-args:";

}  // namespace game::scripting

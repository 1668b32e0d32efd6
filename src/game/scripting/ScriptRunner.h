// Runs a play script against a live runtime, headless: pointer and key steps go through an input
// sink (the event system's queue), time moves in fixed 1/60 s frames, and conditions read the
// tree and a state dump. Knows nothing of windows: screenshots are a callback of the front end.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/services/DataFolder.h"
#include "game/scripting/Script.h"
#include "game/scripting/ScriptInput.h"

namespace engine {
class Runtime;
}

namespace game::scripting {

enum class ScriptStatus { Passed = 0, Failed = 1, Malformed = 2 };

struct ScriptOutcome {
  ScriptStatus status = ScriptStatus::Passed;
  int line = 0;         // the failed or malformed line
  std::string message;  // "line 7: expect hero.HP == 30: actual 28"
  int ExitCode() const { return static_cast<int>(status); }
};

// The largest script file read (16 MiB).
inline constexpr std::size_t kScriptFileMaxBytes = std::size_t{16} << 20;
// Reads a script file: a regular file of at most kScriptFileMaxBytes (a pipe, a device or a
// larger file is refused with a message).
engine::Result<std::string> ReadScriptFile(const std::string& path);

struct ScriptRunnerOptions {
  // Screen size for world (map) targets seen through the camera; canvases use their own.
  engine::Vec2 screenSize{1080.f, 1920.f};
  // Dump and screenshot files are written below this folder ("" = the working directory), and
  // never through a link that leads out of it.
  std::string outputFolder;
};

class ScriptRunner {
 public:
  using DumpProvider = std::function<nlohmann::json()>;
  // Writes a picture of the current frame to `path`; returns an error text, empty on success.
  using ScreenshotWriter = std::function<std::string(const std::string& path)>;

  ScriptRunner(engine::Runtime& runtime, IScriptInput& input, DumpProvider dump, ScreenshotWriter screenshot = {},
               ScriptRunnerOptions options = {});
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Called after every frame the runner steps (the windowed mode pumps its window here);
  // returning false stops the script as failed ("the window was closed").
  std::function<bool()> afterFrame;
  // Progress and failures, one line each; null for silence.
  std::ostream* log = nullptr;

  ScriptOutcome Run(const Script& script);
  // Parses, then runs; a malformed text stops before any frame.
  ScriptOutcome RunText(std::string_view text);

  // Frames stepped by this runner so far.
  long long FramesStepped() const { return framesStepped_; }

 private:
  bool StepFrames(long long count, std::string& error);
  // Steps one frame when input is waiting in the queue, so what follows sees it handled.
  bool FlushInput(std::string& error);
  bool ResolvePoint(const Target& target, engine::Vec2& out, std::string& error);
  bool RunStep(const Step& step, std::string& error);
  bool WriteFile(const std::string& name, const std::string& text, std::string& error);
  bool OutputPath(const std::string& name, std::string& path, std::string& error) const;

  engine::Runtime& runtime_;
  IScriptInput& input_;
  DumpProvider dump_;
  ScreenshotWriter screenshot_;
  ScriptRunnerOptions options_;
  bool inputWaiting_ = false;
  long long framesStepped_ = 0;
};

}  // namespace game::scripting

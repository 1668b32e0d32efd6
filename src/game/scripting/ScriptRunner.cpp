/*
 * Plays a parsed script against the running game, one step after another, until a step fails or
 * the list ends. Pointer and key steps queue events and set inputWaiting_; the next frame that
 * StepFrames runs lets the game handle them and clears it. The steps that look at the game
 * (expect, until, dump and screenshot) call FlushInput first, so that they see the effect of
 * earlier input. Files to be written have their names checked by OutputPath, which refuses those
 * leading out of the output folder. A new step kind has to keep to both rules.
 */
#include "game/scripting/ScriptRunner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>

#include "engine/core/Runtime.h"
#include "game/scripting/Conditions.h"
#include "game/scripting/SceneQuery.h"
#include "game/scripting/ScriptParser.h"
#include "game/scripting/StateDump.h"

namespace game::scripting {

using engine::Vec2;

ScriptRunner::ScriptRunner(engine::Runtime& runtime, IScriptInput& input, DumpProvider dump,
                           ScreenshotWriter screenshot, ScriptRunnerOptions options)
    : runtime_(runtime),
      input_(input),
      dump_(std::move(dump)),
      screenshot_(std::move(screenshot)),
      options_(std::move(options)) {}

// Runs `count` frames of 1/60 s each; zero runs none and succeeds. A closed window or a quitting
// game counts as a failure, even on the last frame asked for.
bool ScriptRunner::StepFrames(long long count, std::string& error) {
  for (long long i = 0; i < count; ++i) {
    runtime_.Step(kFrameSeconds);
    ++framesStepped_;
    inputWaiting_ = false;
    if (afterFrame && !afterFrame()) {
      error = "the window was closed";
      return false;
    }
    if (runtime_.QuitRequested()) {
      error = "the game quit";
      return false;
    }
  }
  return true;
}

// Costs one frame when input is queued and none otherwise, so two expect steps in a row look at
// the same frame.
bool ScriptRunner::FlushInput(std::string& error) { return !inputWaiting_ || StepFrames(1, error); }

bool ScriptRunner::ResolvePoint(const Target& target, Vec2& out, std::string& error) {
  auto point = TargetScreenPoint(runtime_, target, options_.screenSize, error);
  if (!point) return false;
  out = *point;
  return true;
}

namespace {
// True when `inner` is `outer` or lies below it (both canonical).
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  // Compares whole path parts, not characters: "/a/out2" is not within "/a/out", though its text
  // begins the same.
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // the trailing "" of a path ending in '/'
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}
}  // namespace

engine::Result<std::string> ReadScriptFile(const std::string& path) {
  return engine::ReadRegularFile(path, kScriptFileMaxBytes);
}

// Checks the name's text first, then the folder with its links resolved, then the file itself;
// `path` is set only when all of them pass. With the output folder /out and no links,
// "shots/a.png" gives the folder /out/shots and the path /out/shots/a.png.
bool ScriptRunner::OutputPath(const std::string& name, std::string& path, std::string& error) const {
  namespace fs = std::filesystem;
  // Scripts travel with bug reports, so they only write below the output folder.
  const std::filesystem::path relative(name);
  if (name.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
    error = "'" + name + "' must be a relative path (files are written below the output folder)";
    return false;
  }
  for (const auto& part : relative)
    if (part == "..") {
      error = "'" + name + "' must not climb out of the output folder with '..'";
      return false;
    }
  // The text alone is not enough: a link inside the folder may lead out of it. The file's
  // folder, with every link resolved, must lie within the output folder, and the file itself
  // must not be a link (nor anything but a regular file).
  std::error_code ec;
  const fs::path base = fs::canonical(options_.outputFolder.empty() ? fs::current_path(ec) : fs::path(options_.outputFolder), ec);
  if (ec) {
    error = "cannot write '" + name + "': the output folder cannot be used: " + ec.message();
    return false;
  }
  const fs::path joined = base / relative;
  if (!joined.has_filename()) {
    error = "'" + name + "' names no file";
    return false;
  }
  // canonical fails for a folder that does not exist, and none is created here, so a subfolder
  // must be there beforehand.
  const fs::path folder = fs::canonical(joined.parent_path(), ec);
  if (ec) {
    error = "cannot write '" + name + "': " + ec.message();
    return false;
  }
  if (!IsWithin(folder, base)) {
    error = "'" + name + "' leads out of the output folder through a link";
    return false;
  }
  const fs::path file = folder / joined.filename();
  struct stat info {};
  // lstat describes a link itself, where stat would describe what it points at. Its failure, as
  // for a file not written yet, is no error here.
  if (::lstat(file.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) {
      error = "'" + name + "' is a link; scripts do not write through links";
      return false;
    }
    if (!S_ISREG(info.st_mode)) {
      error = "'" + name + "' is not a regular file";
      return false;
    }
  }
  path = file.string();
  return true;
}

// An existing file is emptied on opening, so a failure later on leaves it cut short.
bool ScriptRunner::WriteFile(const std::string& name, const std::string& text, std::string& error) {
  std::string path;
  if (!OutputPath(name, path, error)) return false;
  // O_NOFOLLOW: a link put in the file's place after the check is refused, not written through.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  std::string_view left = text;
  while (!left.empty()) {
    // write may take fewer bytes than offered, so the loop goes on with what is left; an
    // interrupted call is simply repeated.
    const ssize_t written = ::write(fd, left.data(), left.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      error = "cannot write '" + path + "': " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    left.remove_prefix(static_cast<std::size_t>(written));
  }
  // Some file systems report a failed write only on close, so its result counts too.
  if (::close(fd) != 0) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  return true;
}

// Targets are looked up here, when their step runs, so they can name nodes that earlier steps
// brought into the scene.
bool ScriptRunner::RunStep(const Step& step, std::string& error) {
  Vec2 a, b;
  switch (step.kind) {
    case StepKind::Wait:
    case StepKind::Frames:
      return StepFrames(step.frames, error);
    case StepKind::Tap:
      // The point is found once, so the release lands where the press did even if the node has
      // moved. The release stays queued for the next frame; with hold 0 it shares that frame with
      // the press.
      if (!ResolvePoint(step.target, a, error)) return false;
      input_.PointerDown(0, a);
      inputWaiting_ = true;
      if (!StepFrames(step.frames, error)) return false;
      input_.PointerUp(0, a);
      inputWaiting_ = true;
      return true;
    case StepKind::Drag: {
      if (!ResolvePoint(step.target, a, error)) return false;
      // The end is found at the start: the dragged node itself may move meanwhile.
      if (!ResolvePoint(step.to, b, error)) return false;
      input_.PointerDown(0, a);
      inputWaiting_ = true;
      const int n = step.frames;
      if (n == 0) input_.PointerMove(0, b);
      // After frame k a move is queued at k/n of the way: with n = 10 from (0, 0) to (100, 0), k =
      // 3 gives (30, 0). The last move reaches b, and the release queued after it goes into the
      // same frame.
      for (int k = 1; k <= n; ++k) {
        if (!StepFrames(1, error)) return false;
        const float t = static_cast<float>(k) / static_cast<float>(n);
        input_.PointerMove(0, Vec2::LerpUnclamped(a, b, t));
        inputWaiting_ = true;
      }
      input_.PointerUp(0, b);
      inputWaiting_ = true;
      return true;
    }
    case StepKind::Down:
    case StepKind::Move:
    case StepKind::Up:
    case StepKind::Scroll:
      if (!ResolvePoint(step.target, a, error)) return false;
      if (step.kind == StepKind::Down) input_.PointerDown(step.pointerId, a);
      if (step.kind == StepKind::Move) input_.PointerMove(step.pointerId, a);
      if (step.kind == StepKind::Up) input_.PointerUp(step.pointerId, a);
      if (step.kind == StepKind::Scroll) input_.Scroll(step.pointerId, a, step.wheel);
      inputWaiting_ = true;
      return true;
    case StepKind::Press:
      input_.KeyPress(step.key);
      inputWaiting_ = true;
      return true;
    case StepKind::Expect: {
      if (!FlushInput(error)) return false;
      const auto outcome = Evaluate(step.condition, runtime_, dump_);
      if (outcome.held) return true;
      error = "actual " + outcome.actual;
      return false;
    }
    case StepKind::Until: {
      if (!FlushInput(error)) return false;
      // The default 10 s gives 600 frames. The condition is checked before the first frame and
      // after each one, the last time at frame = 600, so a timeout of 0 still checks once.
      const long long limit = std::llround(step.seconds / kFrameSeconds);
      for (long long frame = 0;; ++frame) {
        const auto outcome = Evaluate(step.condition, runtime_, dump_);
        if (outcome.held) return true;
        if (frame >= limit) {
          error = "timed out after " + FormatNumber(step.seconds) + " s waiting for " + step.condition.text +
                  ", actual " + outcome.actual;
          return false;
        }
        if (!StepFrames(1, error)) return false;
      }
    }
    case StepKind::Dump:
      if (!FlushInput(error)) return false;
      // Without a dump provider an empty object is written.
      return WriteFile(step.file, StateDumpText(dump_ ? dump_() : nlohmann::json::object()), error);
    case StepKind::Screenshot: {
      if (!FlushInput(error)) return false;
      std::string path;
      if (!OutputPath(step.file, path, error)) return false;
      if (!screenshot_) {
        error = "screenshots need the game's renderer, and this run has none";
        return false;
      }
      // The writer returns its error message; an empty one means success.
      error = screenshot_(path);
      return error.empty();
    }
  }
  error = "unknown step";
  return false;
}

ScriptOutcome ScriptRunner::Run(const Script& script) {
  ScriptOutcome outcome;
  for (const Step& step : script.steps) {
    std::string error;
    bool ok = false;
    // An exception thrown while a step runs becomes a failure of that step, so the outcome still
    // names its line.
    try {
      ok = RunStep(step, error);
    } catch (const std::exception& e) {
      error = std::string("the game failed: ") + e.what();
    } catch (...) {
      error = "the game failed with an unknown error";
    }
    if (!ok) {
      outcome.status = ScriptStatus::Failed;
      outcome.line = step.line;
      outcome.message = "line " + std::to_string(step.line) + ": " + step.text + ": " + error;
      if (log) *log << "script failed: " << outcome.message << '\n';
      return outcome;
    }
  }
  // Input fed by the last steps is handled before the run ends, as it would be in play.
  std::string error;
  // No line is set for a failure here, as it belongs to no single step.
  if (!FlushInput(error)) {
    outcome.status = ScriptStatus::Failed;
    outcome.message = "after the last step: " + error;
    if (log) *log << "script failed: " << outcome.message << '\n';
    return outcome;
  }
  if (log) *log << "script passed: " << script.steps.size() << " steps, " << framesStepped_ << " frames\n";
  return outcome;
}

// Malformed is kept apart from Failed: it means that no step has run and no frame has passed.
ScriptOutcome ScriptRunner::RunText(std::string_view text) {
  auto parsed = ParseScript(text);
  if (!parsed.ok()) {
    ScriptOutcome outcome;
    outcome.status = ScriptStatus::Malformed;
    outcome.line = parsed.error->line;
    outcome.message = "line " + std::to_string(parsed.error->line) + ": " + parsed.error->message;
    if (log) *log << "script malformed: " << outcome.message << '\n';
    return outcome;
  }
  return Run(parsed.script);
}

}  // namespace game::scripting

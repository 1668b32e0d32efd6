#include "game/scripting/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>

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

bool ScriptRunner::FlushInput(std::string& error) { return !inputWaiting_ || StepFrames(1, error); }

bool ScriptRunner::ResolvePoint(const Target& target, Vec2& out, std::string& error) {
  auto point = TargetScreenPoint(runtime_, target, options_.screenSize, error);
  if (!point) return false;
  out = *point;
  return true;
}

bool ScriptRunner::OutputPath(const std::string& name, std::string& path, std::string& error) const {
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
  path = options_.outputFolder.empty() ? name : (std::filesystem::path(options_.outputFolder) / relative).string();
  return true;
}

bool ScriptRunner::WriteFile(const std::string& name, const std::string& text, std::string& error) {
  std::string path;
  if (!OutputPath(name, path, error)) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  out << text;
  out.flush();
  if (!out) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  return true;
}

bool ScriptRunner::RunStep(const Step& step, std::string& error) {
  Vec2 a, b;
  switch (step.kind) {
    case StepKind::Wait:
    case StepKind::Frames:
      return StepFrames(step.frames, error);
    case StepKind::Tap:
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
      return WriteFile(step.file, StateDumpText(dump_ ? dump_() : nlohmann::json::object()), error);
    case StepKind::Screenshot: {
      if (!FlushInput(error)) return false;
      std::string path;
      if (!OutputPath(step.file, path, error)) return false;
      if (!screenshot_) {
        error = "screenshots need the game's renderer, and this run has none";
        return false;
      }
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
  if (!FlushInput(error)) {
    outcome.status = ScriptStatus::Failed;
    outcome.message = "after the last step: " + error;
    if (log) *log << "script failed: " << outcome.message << '\n';
    return outcome;
  }
  if (log) *log << "script passed: " << script.steps.size() << " steps, " << framesStepped_ << " frames\n";
  return outcome;
}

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

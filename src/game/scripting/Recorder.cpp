/*
 * Writes each input as a script line and then passes it to the forward sink. A first press of
 * pointer 0 is held back in pending_ until it proves to be a tap or something else; whatever comes
 * next must flush it before writing its own line, or the lines would leave time order. WriteLine
 * turns the gap since cursor_ into a "frames" line, so cursor_ has to follow the time that the
 * written lines already cover.
 */
#include "game/scripting/Recorder.h"

#include "engine/core/Runtime.h"
#include "game/scripting/SceneQuery.h"
#include "game/scripting/Script.h"
#include "game/scripting/ScriptParser.h"

namespace game::scripting {

using engine::Vec2;

// The runtime, the sink and the stream are kept as references and must outlive the recorder.
Recorder::Recorder(const engine::Runtime& runtime, IScriptInput& forward, std::ostream& out)
    : runtime_(runtime), forward_(forward), out_(out) {
  startFrame_ = static_cast<long long>(runtime.time.frameCount);
}

long long Recorder::Frame() const { return static_cast<long long>(runtime_.time.frameCount) - startFrame_; }

std::string Recorder::PointText(Vec2 screen) const {
  const Vec2 canvas = ScreenToCanvas(runtime_, screen);
  return FormatNumber(canvas.x) + "," + FormatNumber(canvas.y);
}

std::string Recorder::WithId(std::string line, int pointerId) const {
  return pointerId == 0 ? line : line + " id " + std::to_string(pointerId);
}

// Written past WriteLine, so it adds no wait and leaves cursor_ alone.
void Recorder::WriteHeader(const std::vector<std::string>& launchArguments) {
  out_ << "# Pips & Perils play recording; replay it with: pips --script FILE\n";
  out_ << kLaunchArgumentsHeader;
  for (const auto& word : launchArguments) out_ << ' ' << QuoteWord(word);
  out_ << '\n';
  out_.flush();
}

void Recorder::WriteLine(long long frame, const std::string& line, std::optional<Vec2> describeAt) {
  if (finished_) return;
  // Inputs in the same frame get no wait between them. With cursor_ at 100, an input at 120 is
  // preceded by "frames 20".
  if (frame > cursor_) out_ << "frames " << (frame - cursor_) << '\n';
  cursor_ = std::max(cursor_, frame);
  out_ << line;
  if (describeAt && describe) {
    const std::string what = describe(*describeAt);
    if (!what.empty()) out_ << "  # " << what;
  }
  out_ << '\n';
  out_.flush();
}

void Recorder::FlushPendingPress() {
  if (!pending_) return;
  // Copied and cleared before writing, with the frame of the press and not the current one.
  const PendingPress p = *pending_;
  pending_.reset();
  WriteLine(p.frame, WithId("down " + p.point, p.pointerId), p.screen);
}

void Recorder::PointerDown(int pointerId, Vec2 screen) {
  FlushPendingPress();
  // Only a lone press of pointer 0 can become a tap, which is why the tap line carries no id.
  if (pressed_.empty() && pointerId == 0) {
    pending_ = PendingPress{pointerId, Frame(), screen, PointText(screen)};
  } else {
    WriteLine(Frame(), WithId("down " + PointText(screen), pointerId), screen);
  }
  pressed_.insert(pointerId);
  forward_.PointerDown(pointerId, screen);
}

void Recorder::PointerMove(int pointerId, Vec2 screen) {
  if (pressed_.count(pointerId)) {
    const std::string point = PointText(screen);
    // A move that stays on the pressed point changes nothing a replay would see.
    const bool still = pending_ && pending_->pointerId == pointerId && pending_->point == point;
    if (!still) {
      FlushPendingPress();
      WriteLine(Frame(), WithId("move " + point, pointerId), std::nullopt);
    }
  }
  forward_.PointerMove(pointerId, screen);
}

void Recorder::PointerUp(int pointerId, Vec2 screen) {
  const std::string point = PointText(screen);
  if (pending_ && pending_->pointerId == pointerId && pending_->point == point) {
    const PendingPress p = *pending_;
    pending_.reset();
    WriteLine(p.frame, "tap " + point + " hold " + std::to_string(Frame() - p.frame), p.screen);
    // The hold covers the frames up to the release. A press at 120 released at 126 gives "hold 6",
    // and the next wait counts from 126.
    cursor_ = Frame();
  } else if (pressed_.count(pointerId)) {
    FlushPendingPress();
    WriteLine(Frame(), WithId("up " + point, pointerId), screen);
  }
  pressed_.erase(pointerId);
  forward_.PointerUp(pointerId, screen);
}

void Recorder::Scroll(int pointerId, Vec2 screen, Vec2 wheel) {
  FlushPendingPress();
  WriteLine(Frame(),
            WithId("scroll " + PointText(screen) + " " + FormatNumber(wheel.x) + "," + FormatNumber(wheel.y), pointerId),
            screen);
  forward_.Scroll(pointerId, screen, wheel);
}

void Recorder::KeyPress(std::string_view key) {
  FlushPendingPress();
  WriteLine(Frame(), "press " + QuoteWord(key), std::nullopt);
  forward_.KeyPress(key);
}

void Recorder::Finish() {
  if (finished_) return;
  // Has to come before finished_ is set, since WriteLine drops everything after that.
  FlushPendingPress();
  if (Frame() > cursor_) {
    out_ << "frames " << (Frame() - cursor_) << '\n';
    cursor_ = Frame();
  }
  out_.flush();
  finished_ = true;
}

}  // namespace game::scripting

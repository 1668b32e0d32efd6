/*
 * Keeps a list of started coroutines and resumes each one when its wait is over. A wait awaiter
 * writes the wait and the handle to resume into the routine's shared state; ResumeElapsed and
 * ResumeEndOfFrame read it and pass ready routines to Resume. Finish frees the coroutine frame,
 * while the state stays listed until Compact.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/CoreLog.h"

namespace engine {

namespace detail {
void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineState* s = h.promise().state;
  assert(s && "a routine must be started on a component before it can wait");
  // h may be a sub-routine several awaits deep; as the leaf it is resumed directly, not through
  // the root.
  s->leaf = h;
  s->kind = kind;
  // ResumeElapsed skips states suspended in its own frame, so even Wait(0) in frame 7 resumes in
  // frame 8 at the earliest.
  s->suspendFrame = s->scheduler->Frame();
  if (kind == WaitKind::Seconds) s->wakeTime = s->scheduler->Now() + seconds;
  if (kind == WaitKind::RealSeconds) s->wakeTime = s->scheduler->RealNow() + seconds;
  if (kind == WaitKind::Until) s->until = std::move(until);
}
}  // namespace detail

detail::WaitAwaiter Wait(double seconds) { return {detail::WaitKind::Seconds, seconds, {}}; }
detail::WaitAwaiter WaitRealtime(double seconds) { return {detail::WaitKind::RealSeconds, seconds, {}}; }
detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0.0, {}}; }
detail::WaitAwaiter EndOfFrame() { return {detail::WaitKind::EndOfFrame, 0.0, {}}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {detail::WaitKind::Until, 0.0, std::move(condition)};
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

void RoutineScheduler::StopAll() {
  // Moved out first, so destructors in a frame that start or stop routines do not change the list
  // being iterated.
  auto all = std::move(states_);
  states_.clear();
  for (auto& s : all)
    if (s->root) {
      s->stopped = true;
      auto root = s->root;
      s->root = {};
      s->leaf = {};
      root.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::string name) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto st = std::make_shared<detail::RoutineState>();
  st->scheduler = this;
  st->owner = owner;
  st->root = h;
  st->leaf = h;
  st->name = std::move(name);
  h.promise().state = st.get();
  states_.push_back(st);
  // The state must be linked to the promise before this, since the body may reach a wait, which
  // reads it.
  Resume(st);
  if (st->finished || st->stopped) return {};
  return RoutineHandle(st);
}

void RoutineScheduler::Stop(const std::shared_ptr<detail::RoutineState>& state) {
  if (!state || state->finished || state->stopped) return;
  state->stopped = true;
  dirty_ = true;
  // A running coroutine is not destroyed from inside itself; Resume calls Finish once control
  // returns.
  if (!state->running) Finish(*state);
}

void RoutineScheduler::Resume(const std::shared_ptr<detail::RoutineState>& st) {
  if (st->finished || st->stopped || st->running || !st->leaf) return;
  st->kind = detail::WaitKind::None;
  st->until = nullptr;
  st->running = true;
  std::coroutine_handle<> leaf = st->leaf;
  leaf.resume();
  st->running = false;
  if (st->finished || st->stopped) Finish(*st);
}

void RoutineScheduler::Finish(detail::RoutineState& st) {
  if (st.exception) {
    try {
      std::rethrow_exception(st.exception);
    } catch (const std::exception& e) {
      core_log::Error("routine " + (st.name.empty() ? std::string("(unnamed)") : st.name) + " failed: " + e.what());
    } catch (...) {
      core_log::Error("routine " + (st.name.empty() ? std::string("(unnamed)") : st.name) + " failed");
    }
    st.exception = nullptr;
  }
  dirty_ = true;
  if (st.root) {
    // Handles are cleared before destroy, so code run by the frame's destructors finds no root to
    // destroy again.
    auto root = st.root;
    st.root = {};
    st.leaf = {};
    root.destroy();
  }
}

void RoutineScheduler::ResumeElapsed(double time, double realTime, std::uint64_t frame) {
  SetClock(time, realTime, frame);
  // Routines started during this pass lie beyond n; Start has already run them to their first
  // wait.
  const std::size_t n = states_.size();
  for (std::size_t i = 0; i < n; ++i) {
    detail::RoutineState* s = states_[i].get();
    if (s->finished || s->stopped || s->running || s->suspendFrame >= frame) continue;
    bool ready = false;
    switch (s->kind) {
      case detail::WaitKind::NextFrame: ready = true; break;
      case detail::WaitKind::Seconds: ready = now_ >= s->wakeTime; break;
      case detail::WaitKind::RealSeconds: ready = realNow_ >= s->wakeTime; break;
      case detail::WaitKind::Until: ready = !s->until || s->until(); break;
      default: break;
    }
    if (ready) {
      auto keep = states_[i];
      Resume(keep);
    }
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  scratch_.clear();
  // Collected first, because a resumed routine may start others and grow states_.
  for (auto& s : states_)
    if (s->kind == detail::WaitKind::EndOfFrame && !s->finished && !s->stopped) scratch_.push_back(s);
  for (auto& s : scratch_)
    if (s->kind == detail::WaitKind::EndOfFrame) Resume(s);
  scratch_.clear();
  Compact();
}

void RoutineScheduler::Compact() {
  if (!dirty_) return;
  dirty_ = false;
  std::erase_if(states_, [](const std::shared_ptr<detail::RoutineState>& s) {
    return (s->finished || s->stopped) && !s->running;
  });
}

}  // namespace engine

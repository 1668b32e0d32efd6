// Routines: step-wise work that spans frames, written as C++20 coroutines and started on a component.
//   Routine Fly(...) { ...; co_await Wait(0.25f); ...; co_await NextFrame(); co_await SubRoutine(); }
// A started routine runs its first part at once, inside StartRoutine. Several routines interleave only
// at their waits. Deactivating or destroying the owning node stops its routines.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;

namespace detail {
enum class WaitKind : std::uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };

// One started routine: the outermost coroutine plus the innermost one to resume.
struct RoutineState {
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  std::coroutine_handle<> root;  // owned: destroyed when the routine ends or is stopped
  std::coroutine_handle<> leaf;  // the coroutine suspended at the current wait
  WaitKind kind = WaitKind::None;
  double wakeTime = 0.0;
  std::uint64_t suspendFrame = 0;
  std::function<bool()> until;
  bool running = false;
  bool stopped = false;
  bool finished = false;
  std::exception_ptr exception;  // what escaped the outermost coroutine
  std::string name;
};
}  // namespace detail

// The coroutine type. Lazily started: nothing runs until it is started on a component or awaited.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) return p.continuation;  // a finished sub-routine hands control back
        if (p.state) p.state->finished = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {
      exception = std::current_exception();
      if (!continuation && state) state->exception = exception;
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); handle_ = o.handle_; o.handle_ = {}; }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Awaiting a routine runs it as a sub-routine of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    handle_.promise().continuation = parent;
    handle_.promise().state = parent.promise().state;
    return handle_;
  }
  void await_resume() const {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
  }

  Handle Release() { Handle h = handle_; handle_ = {}; return h; }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Handle to a started routine; empty once it ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  bool Running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
  }
  explicit operator bool() const { return Running(); }
  std::shared_ptr<detail::RoutineState> Lock() const { return state_.lock(); }
  void Reset() { state_.reset(); }

 private:
  std::weak_ptr<detail::RoutineState> state_;
};

namespace detail {
// Shared body of every wait awaiter: record the wait on the routine and suspend.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes once the scaled game time has advanced by `seconds` (at the earliest in the next frame).
detail::WaitAwaiter Wait(double seconds);
// Like Wait, but on unscaled time (still the runtime's clock, never the system's).
detail::WaitAwaiter WaitRealtime(double seconds);
// Resumes in the next frame's routine phase, after Update.
detail::WaitAwaiter NextFrame();
// Resumes at the end of the current frame, after rendering.
detail::WaitAwaiter EndOfFrame();
// Resumes in the first routine phase (from the next frame on) in which the condition holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

// Owns the started routines and resumes them in the runner's routine and end-of-frame phases.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine's first part at once; returns an empty handle if it finished within it.
  RoutineHandle Start(Component* owner, Routine routine, std::string name = {});
  // Stops a routine; safe to call on a routine that is running right now (it ends at its next wait).
  void Stop(const std::shared_ptr<detail::RoutineState>& state);

  // Ends every routine at once (shutdown).
  void StopAll();

  void ResumeElapsed(double time, double realTime, std::uint64_t frame);  // the routine phase
  void ResumeEndOfFrame();                                                 // the end-of-frame phase
  // Routines that have not ended or been stopped.
  std::size_t Count() const {
    std::size_t n = 0;
    for (auto& s : states_) n += (!s->finished && !s->stopped) ? 1 : 0;
    return n;
  }

  double Now() const { return now_; }
  double RealNow() const { return realNow_; }
  std::uint64_t Frame() const { return frame_; }
  void SetClock(double time, double realTime, std::uint64_t frame) { now_ = time; realNow_ = realTime; frame_ = frame; }

 private:
  void Resume(const std::shared_ptr<detail::RoutineState>& state);
  void Finish(detail::RoutineState& state);
  void Compact();

  std::vector<std::shared_ptr<detail::RoutineState>> states_;
  std::vector<std::shared_ptr<detail::RoutineState>> scratch_;
  double now_ = 0.0;
  double realNow_ = 0.0;
  std::uint64_t frame_ = 0;
  bool dirty_ = false;
};

}  // namespace engine

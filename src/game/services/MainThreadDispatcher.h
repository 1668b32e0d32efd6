// Hands work from other threads (advertising callbacks) to the game's main loop: a thread-safe
// first-in first-out queue of actions, drained once a frame on the main thread.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Component.h"

namespace game {

class MainThreadDispatcher : public engine::Component {
 public:
  using Action = std::function<void()>;
  // The live dispatcher; null before one wakes and after it is destroyed.
  static MainThreadDispatcher* current;

  // From any thread; runs at the next frame's update on the main thread. Dropped (with a log
  // line) when no dispatcher is alive.
  static void ExecuteOnMainThread(Action action);
  // Runs every queued action now, in order (the frame's update calls it).
  void Drain();
  std::size_t Pending() const;

 protected:
  void Awake() override;
  void Update() override { Drain(); }
  void OnDestroy() override;

 private:
  void Enqueue(Action action);
  mutable std::mutex mutex_;
  std::deque<Action> queue_;
};

}  // namespace game

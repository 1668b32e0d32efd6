/*
 * Passes actions from any thread to the one that runs Update, through the single live instance in
 * current. ExecuteOnMainThread queues the action under the mutex, and Drain takes actions out
 * again in order.
 */
#include "game/services/MainThreadDispatcher.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace game {

MainThreadDispatcher* MainThreadDispatcher::current = nullptr;

void MainThreadDispatcher::Awake() {
  if (current && current != this) {
    Destroy(node());
    return;
  }
  current = this;
}

void MainThreadDispatcher::OnDestroy() {
  // A duplicate destroyed by Awake was never current, so this test keeps it from clearing the live
  // one.
  if (current == this) current = nullptr;
}

void MainThreadDispatcher::ExecuteOnMainThread(Action action) {
  // The dispatcher lives for the whole process once woken; callbacks arriving before it are lost.
  if (MainThreadDispatcher* d = current) {
    d->Enqueue(std::move(action));
    return;
  }
  engine::Log::Warning("MainThreadDispatcher: no dispatcher; an action from another thread was dropped");
}

void MainThreadDispatcher::Enqueue(Action action) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(action));
}

std::size_t MainThreadDispatcher::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void MainThreadDispatcher::Drain() {
  for (;;) {
    Action action;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return;
      action = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs after the lock is released, so an action may queue another without deadlocking; that
    // one runs in this same call.
    if (action) action();
  }
}

}  // namespace game

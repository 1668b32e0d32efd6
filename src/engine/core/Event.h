// Ordered listener lists: the wiring of buttons, drops and card actions.
// Listeners run in the order they were added; adding or removing during Invoke is safe
// (the change applies from the next Invoke).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint32_t;

  Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  ListenerId AddListener(Listener listener) {
    auto list = std::make_shared<std::vector<Entry>>(listeners_ ? *listeners_ : std::vector<Entry>{});
    list->push_back({++nextId_, std::move(listener)});
    listeners_ = std::move(list);
    return nextId_;
  }
  void RemoveListener(ListenerId id) {
    if (!listeners_) return;
    auto list = std::make_shared<std::vector<Entry>>(*listeners_);
    std::erase_if(*list, [id](const Entry& e) { return e.id == id; });
    listeners_ = std::move(list);
  }
  void RemoveAllListeners() { listeners_.reset(); }
  std::size_t ListenerCount() const { return listeners_ ? listeners_->size() : 0; }

  void Invoke(Args... args) const {
    if (!listeners_) return;
    auto snapshot = listeners_;  // keeps the list alive even if a listener changes this event
    for (const auto& e : *snapshot) e.fn(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  std::shared_ptr<const std::vector<Entry>> listeners_;
  ListenerId nextId_ = 0;
};

}  // namespace engine

#include "engine/core/Component.h"

#include "engine/core/CoreLog.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() = default;

Runtime& Component::runtime() const { return node_->runtime(); }

void Component::AddKindBits(std::uint32_t bits) {
  kindBits_ |= bits;
  if (node_) node_->componentKinds_ |= bits;  // normally set in a constructor, before attaching
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_) RefreshState(node_->ActiveInHierarchy());
}

bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy(); }

void Component::RefreshState(bool activeInTree) {
  if (destroyRequested_) return;
  if (activeInTree) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    if (enabled_ && node_->ActiveInHierarchy() && !enabledInTree_) {
      enabledInTree_ = true;
      OnEnable();
      if (!started_ && !startQueued_ && enabledInTree_) {
        startQueued_ = true;
        runtime().QueueStart(this);
      }
    } else if (!enabled_ && enabledInTree_) {
      enabledInTree_ = false;
      OnDisable();
    }
  } else {
    if (enabledInTree_) {
      enabledInTree_ = false;
      OnDisable();
    }
    StopRoutinesOnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
  if (!node_ || !node_->ActiveInHierarchy()) {
    core_log::Warning("routine " + name + " not started: node \"" + (node_ ? node_->Name() : std::string()) +
                      "\" is inactive");
    return {};
  }
  if (routines_.size() > 16)
    std::erase_if(routines_, [](const std::weak_ptr<detail::RoutineState>& w) {
      auto s = w.lock();
      return !s || s->finished || s->stopped;
    });
  RoutineHandle handle = runtime().Routines().Start(this, std::move(routine), std::move(name));
  if (auto s = handle.Lock()) routines_.push_back(s);
  return handle;
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (auto s = handle.Lock()) runtime().Routines().Stop(s);
  handle.Reset();
}

void Component::StopAllRoutines() { StopRoutinesOnDisable(); }

void Component::StopRoutinesOnDisable() {
  if (routines_.empty()) return;
  auto list = std::move(routines_);
  routines_.clear();
  for (auto& w : list)
    if (auto s = w.lock()) runtime().Routines().Stop(s);
}

void Component::Destroy(Component* component, float delaySeconds) {
  if (component) runtime().Destroy(component, delaySeconds);
}

void Component::Destroy(Node* node, float delaySeconds) {
  if (node) runtime().Destroy(node, delaySeconds);
}

}  // namespace engine

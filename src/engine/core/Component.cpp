/*
 * Takes a component through its life as its own flag and its node's activity change. RefreshState
 * is the hub: it runs Awake once, then OnEnable, queues Start, and puts a started component on the
 * runtime's per-frame lists; going inactive undoes this in reverse. Routines run in the runtime,
 * and the component keeps weak references so it can stop them.
 */
#include "engine/core/Component.h"

#include "engine/core/CoreLog.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() {
  // Normally left already (disabled or destroyed through the runtime); a component freed some
  // other way must not stay on a list.
  if (node_ && (updateSlot_[0] >= 0 || updateSlot_[1] >= 0 || updateSlot_[2] >= 0)) LeaveUpdateLists();
}

// Runs only when the subclass has no override. Clearing the bit (0b111 becomes 0b110) keeps
// JoinUpdateLists from adding the component again when it is next enabled; leaving the list ends
// the calls now.
void Component::FixedUpdate() {
  hooks_ &= static_cast<std::uint8_t>(~(1u << kFixedHook));
  if (updateSlot_[kFixedHook] >= 0) runtime().LeaveUpdateList(kFixedHook, this);
}

void Component::Update() {
  hooks_ &= static_cast<std::uint8_t>(~(1u << kUpdateHook));
  if (updateSlot_[kUpdateHook] >= 0) runtime().LeaveUpdateList(kUpdateHook, this);
}

void Component::LateUpdate() {
  hooks_ &= static_cast<std::uint8_t>(~(1u << kLateHook));
  if (updateSlot_[kLateHook] >= 0) runtime().LeaveUpdateList(kLateHook, this);
}

void Component::JoinUpdateLists() {
  for (int hook = 0; hook < kHookCount; ++hook)
    if ((hooks_ & (1u << hook)) && updateSlot_[hook] < 0) runtime().JoinUpdateList(hook, this);
}

void Component::LeaveUpdateLists() {
  for (int hook = 0; hook < kHookCount; ++hook)
    if (updateSlot_[hook] >= 0) runtime().LeaveUpdateList(hook, this);
}

Runtime& Component::runtime() const { return node_->runtime(); }

void Component::AddKindBits(std::uint32_t bits) {
  kindBits_ |= bits;
  if (node_) node_->componentKinds_ |= bits;  // normally set in a constructor, before attaching
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_) {
    node_->runtime().NoteTreeChanged();
    RefreshState(node_->ActiveInHierarchy());
  }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy(); }

void Component::RefreshState(bool activeInTree) {
  if (destroyRequested_) return;
  if (activeInTree) {
    // Awake does not wait for the enabled flag: a disabled component on an active node still gets
    // it.
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    // Awake may have disabled the component or deactivated the node, so both are read again here.
    // Setting enabledInTree_ before OnEnable stops a nested refresh from calling it twice.
    if (enabled_ && node_->ActiveInHierarchy() && !enabledInTree_) {
      enabledInTree_ = true;
      OnEnable();
      // OnEnable may have switched the component off again, hence the second look at
      // enabledInTree_.
      if (!started_ && !startQueued_ && enabledInTree_) {
        startQueued_ = true;
        runtime().QueueStart(this);
      }
      if (started_ && enabledInTree_) JoinUpdateLists();
    } else if (!enabled_ && enabledInTree_) {
      enabledInTree_ = false;
      LeaveUpdateLists();
      OnDisable();
    }
  } else {
    if (enabledInTree_) {
      enabledInTree_ = false;
      LeaveUpdateLists();
      OnDisable();
    }
    // Only a node going inactive stops routines; SetEnabled(false) on an active node takes the
    // branch above and leaves them running.
    StopRoutinesOnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
  if (!node_ || !node_->ActiveInHierarchy()) {
    core_log::Warning("routine " + name + " not started: node \"" + (node_ ? node_->Name() : std::string()) +
                      "\" is inactive");
    return {};
  }
  // Entries of ended routines are swept out only once the list passes 16, so short lists cost no
  // scan.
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
  // The list is moved out first, so the walk does not depend on routines_ staying unchanged while
  // routines are being stopped.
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

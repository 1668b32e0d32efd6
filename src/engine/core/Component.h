// Behaviour attached to a node. The runner calls the hooks below in a fixed order each frame
// (see Runtime.h). Hooks must not destroy nodes immediately: use Destroy(), which is deferred.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class Runtime;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node* node() const { return node_; }
  Runtime& runtime() const;

  // A disabled component gets no updates and no OnEnable; its routines keep running.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its node active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Starts a routine owned by this component; its first part runs before this returns.
  // Refused (with a log line) when the node is inactive.
  RoutineHandle StartRoutine(Routine routine, std::string name = {});
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Defers destruction of this component (or of a node) to the end of the frame, or later.
  void Destroy(Component* component, float delaySeconds = 0.f);
  void Destroy(Node* node, float delaySeconds = 0.f);

  // Hook state, for the runner.
  bool Awoken() const { return awoken_; }
  bool Started() const { return started_; }
  bool OnEnableCalled() const { return enabledInTree_; }

  // Kind bits a subclass sets in its constructor (the UI marks graphics, groups and canvases), so
  // walks over thousands of nodes each frame can tell a component's kind without dynamic_cast.
  std::uint32_t KindBits() const { return kindBits_; }

 protected:
  void AddKindBits(std::uint32_t bits);

  // Once, when the component first becomes part of an active tree.
  virtual void Awake() {}
  // Each time it becomes enabled and active in the hierarchy.
  virtual void OnEnable() {}
  // Once, before its first Update; a component enabled during a frame starts in the next one.
  virtual void Start() {}
  // When it stops being enabled and active (also before OnDestroy).
  virtual void OnDisable() {}
  // When it is destroyed, if Awake ran.
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Runtime;

  // The per-frame hooks: override them (at any access level) to get them called. They are private
  // here so that no override can call these empty ones: the runtime keeps a list of the components
  // of each hook, and a component whose empty hook runs once is taken off that list for good, so a
  // frame calls only the components that do something.
  // Fixed step (0.02 s), zero or more times a frame.
  virtual void FixedUpdate();
  virtual void Update();
  // After every component's Update and the routine phase of the frame.
  virtual void LateUpdate();

  // Which update list a hook slot means.
  enum Hook : std::uint8_t { kFixedHook = 0, kUpdateHook = 1, kLateHook = 2, kHookCount = 3 };
  static constexpr std::uint8_t kAllHooks = 0b111;

  void RefreshState(bool activeInTree);
  void StopRoutinesOnDisable();
  // Joins / leaves the runtime's update lists (started, enabled and active, not destroyed).
  void JoinUpdateLists();
  void LeaveUpdateLists();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledInTree_ = false;
  bool destroyRequested_ = false;
  bool startQueued_ = false;
  // Hooks that may be overridden: a bit is cleared the first time the empty hook runs.
  std::uint8_t hooks_ = kAllHooks;
  std::uint32_t kindBits_ = 0;
  // Place in each of the runtime's update lists, -1 when not on it.
  std::int32_t updateSlot_[kHookCount] = {-1, -1, -1};
  std::vector<std::weak_ptr<detail::RoutineState>> routines_;
};

}  // namespace engine

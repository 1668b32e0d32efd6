// The runner: owns the scene tree, the clock, routines, the destroy queue and scenes, and steps
// frames in one fixed order:
//   1. input events (the input phase hook, e.g. the pointer event system)
//   2. Start of components enabled before this frame
//   3. fixed steps (FixedUpdate, 0.02 s each, 0..n per frame)
//   4. Update
//   5. routines whose waits elapsed ("next frame" waits included)
//   6. LateUpdate
//   7. render (the render phase hook; the UI's draw list is built here, after LateUpdate)
//   8. end-of-frame waits
//   9. deferred destroys that are due
//  10. a requested scene change
// The tree is never changed while it is walked: every phase walks a snapshot.
// FixedUpdate, Update and LateUpdate go only to the components that override them: the runtime
// keeps one list per hook (in the order the components were started or enabled again), changed as
// components are started, enabled, disabled and destroyed, instead of walking the tree each frame.
// A component enabled during a frame is called from the next frame on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Runtime {
 public:
  using SceneBuilder = std::function<void(Runtime&)>;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // --- frames ---
  // Advances one frame by `deltaSeconds` (capped at time.maximumDeltaTime, scaled by timeScale).
  void Step(double deltaSeconds);
  // Steps frames of `frameSeconds` until `seconds` of unscaled time have passed.
  void RunFor(double seconds, double frameSeconds = 1.0 / 60.0);
  // Steps frames until the condition holds or `maxSeconds` pass; returns whether it held.
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds, double frameSeconds = 1.0 / 60.0);
  Time time;

  // Phase hooks the front end and the event system plug into.
  std::function<void()> inputPhase;
  std::function<void()> renderPhase;

  // --- tree ---
  // A new top-level node of the current scene.
  Node* CreateRoot(std::string name);
  // Keeps a top-level node (and its subtree) across scene changes.
  void DontDestroyOnLoad(Node* node);
  Node& SceneRoot() { return *sceneRoot_; }
  Node& PersistentRoot() { return *persistentRoot_; }
  // Top-level nodes: the persistent ones first, then the scene's, each in sibling order.
  std::vector<Node*> Roots() const;
  // First active node with the tag, or nullptr; and all of them.
  Node* FindWithTag(std::string_view tag) const;
  std::vector<Node*> FindAllWithTag(std::string_view tag) const;
  // First active node with the name anywhere in the tree.
  Node* FindByName(std::string_view name) const;
  std::size_t NodeCount() const;

  void Destroy(Node* node, float delaySeconds = 0.f);
  void Destroy(Component* component, float delaySeconds = 0.f);

  // --- routines ---
  RoutineScheduler& Routines() { return routines_; }

  // --- scenes ---
  // Registers a scene; its build index is the registration order (0 = the first scene).
  void RegisterScene(std::string name, SceneBuilder builder);
  // Requests a scene change; it takes effect at the end of the frame. Unknown names are logged.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  // Loads at once (start-up, tests); not to be called from inside a frame.
  void LoadSceneNow(const std::string& name);
  const std::string& ActiveScene() const { return activeScene_; }
  int ActiveSceneIndex() const;
  bool HasScene(const std::string& name) const;
  std::vector<std::string> SceneNames() const;
  Event<const std::string&> sceneLoaded;

  // --- application ---
  int targetFrameRate = 60;
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Pause and focus notices from the platform (focus loss, backgrounding); while paused the
  // game's time (time, deltaTime, fixed steps, waits) stands still.
  void NotifyPause(bool paused);
  bool Paused() const { return paused_; }
  Event<bool> applicationPause;

  bool InFrame() const { return inFrame_; }

  // --- change tracking, for what the layers above derive from the tree (the UI's draw list) ---
  // Counts changes to the tree's shape: nodes made, moved, reordered, activated, deactivated or
  // destroyed; components added, enabled, disabled or removed. Field writes (positions, colours)
  // are not counted.
  std::uint64_t TreeVersion() const { return treeVersion_; }
  void NoteTreeChanged() { ++treeVersion_; }
  // Frames whose LateUpdate phase has run: a frame's draw list is built after that phase.
  std::uint64_t SettledFrames() const { return settledFrames_; }
  // Components on each update list (FixedUpdate, Update, LateUpdate), for tests and benchmarks.
  std::size_t FixedUpdateCount() const { return CountOf(0); }
  std::size_t UpdateCount() const { return CountOf(1); }
  std::size_t LateUpdateCount() const { return CountOf(2); }

  // One object of type T per runtime, made on first use as T(Runtime&) and destroyed with the
  // runtime, after its tree: how the layers above keep their per-runtime state (the draw list).
  template <class T>
  T& Extension() {
    static const char key = 0;
    for (auto& [k, object] : extensions_)
      if (k == &key) return *static_cast<T*>(object.get());
    auto made = std::make_shared<T>(*this);
    T& ref = *made;
    extensions_.emplace_back(&key, std::move(made));
    return ref;
  }

  // Ends every routine and destroys every node (their OnDisable / OnDestroy run). Whoever owns
  // the services that components use calls this before those services go; safe to call twice.
  void Shutdown();

 private:
  friend class Node;
  friend class Component;

  struct PendingDestroy {
    Ref<Node> node;
    Ref<Component> component;
    double dueTime;
  };
  struct Scene {
    std::string name;
    SceneBuilder builder;
  };

  // A component's place on an update list; removal leaves a hole that the next frame closes.
  struct UpdateList {
    std::vector<Component*> items;
    std::size_t holes = 0;
  };
  void QueueStart(Component* c);
  void RunStarts();
  void JoinUpdateList(int hook, Component* c);
  void LeaveUpdateList(int hook, Component* c);
  void CompactUpdateLists();
  std::size_t CountOf(int hook) const { return updateLists_[hook].items.size() - updateLists_[hook].holes; }
  void FlushDestroys(bool all);
  void ChangeScene(const std::string& name);
  void DestroyNow(Node* node);
  void DestroyNow(Component* component);

  std::unique_ptr<Node> persistentRoot_;
  std::unique_ptr<Node> sceneRoot_;
  RoutineScheduler routines_;
  std::vector<Ref<Component>> pendingStart_;
  UpdateList updateLists_[3];
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<Scene> scenes_;
  std::string activeScene_;
  std::string requestedScene_;
  double fixedAccumulator_ = 0.0;
  bool quitRequested_ = false;
  bool paused_ = false;
  bool inFrame_ = false;
  std::uint64_t treeVersion_ = 0;
  std::uint64_t settledFrames_ = 0;
  std::vector<std::pair<const void*, std::shared_ptr<void>>> extensions_;
};

}  // namespace engine

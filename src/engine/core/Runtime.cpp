/*
 * Runs the frame loop and owns the node tree, split between a persistent container and a scene
 * container that is emptied on every scene change. Step advances the clocks, then runs input,
 * starts, fixed updates, updates, routines, late updates, rendering, end-of-frame routines, queued
 * destroys and finally a requested scene change. Components sit in per-hook update lists that stay
 * index-stable while hooks run: joining appends, leaving nulls the slot, and the holes are closed
 * before the next frame's loops.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/CoreLog.h"

namespace engine {

// The containers are marked active directly, without SetActive.
Runtime::Runtime()
    : persistentRoot_(std::make_unique<Node>(this, "(persistent)")), sceneRoot_(std::make_unique<Node>(this, "(scene)")) {
  persistentRoot_->isContainer_ = true;
  persistentRoot_->activeInTree_ = true;
  sceneRoot_->isContainer_ = true;
  sceneRoot_->activeInTree_ = true;
}

// Extensions are cleared last, so they still exist while hooks and destructors of the trees run.
Runtime::~Runtime() {
  Shutdown();
  sceneRoot_.reset();
  persistentRoot_.reset();
  extensions_.clear();
}

void Runtime::Shutdown() {
  // Routines go first: their frames may hold references into the tree.
  routines_.StopAll();
  for (auto* root : {sceneRoot_.get(), persistentRoot_.get()}) {
    // The size is read again on each pass, because a destroy hook may add children to the root.
    for (std::size_t i = 0; i < root->children_.size(); ++i) root->children_[i]->RunDestroyHooks();
    root->children_.clear();
  }
  destroyQueue_.clear();
  pendingStart_.clear();
  for (auto& list : updateLists_) {
    list.items.clear();
    list.holes = 0;
  }
  ++treeVersion_;
  // Catches routines that the destroy hooks above started.
  routines_.StopAll();
}

Node* Runtime::CreateRoot(std::string name) { return sceneRoot_->CreateChild(std::move(name)); }

// Moves the whole top-level tree, not just the given node: for C in scene/A/B/C, it is A that
// moves to the persistent container.
void Runtime::DontDestroyOnLoad(Node* node) {
  if (!node) return;
  Node* top = node;
  while (top->parent_ && !top->parent_->isContainer_) top = top->parent_;
  if (top->parent_ == persistentRoot_.get()) return;
  top->SetParent(persistentRoot_.get());
}

// Persistent nodes come first, so the single-result searches prefer them over scene nodes. The
// result is a copy of the child lists.
std::vector<Node*> Runtime::Roots() const {
  std::vector<Node*> out;
  for (auto& c : persistentRoot_->children_) out.push_back(c.get());
  for (auto& c : sceneRoot_->children_) out.push_back(c.get());
  return out;
}

namespace {
// Depth first, parent before children. An inactive node hides its whole subtree from the search.
template <class Pred>
Node* FindFirst(Node* n, const Pred& pred) {
  if (!n->ActiveInHierarchy()) return nullptr;
  if (pred(*n)) return n;
  for (auto& c : n->Children())
    if (Node* f = FindFirst(c.get(), pred)) return f;
  return nullptr;
}
template <class Pred>
void FindAll(Node* n, const Pred& pred, std::vector<Node*>& out) {
  if (!n->ActiveInHierarchy()) return;
  if (pred(*n)) out.push_back(n);
  for (auto& c : n->Children()) FindAll(c.get(), pred, out);
}
}  // namespace

Node* Runtime::FindWithTag(std::string_view tag) const {
  for (Node* r : Roots())
    if (Node* n = FindFirst(r, [&](const Node& x) { return x.Tag() == tag; })) return n;
  return nullptr;
}

std::vector<Node*> Runtime::FindAllWithTag(std::string_view tag) const {
  std::vector<Node*> out;
  for (Node* r : Roots()) FindAll(r, [&](const Node& x) { return x.Tag() == tag; }, out);
  return out;
}

Node* Runtime::FindByName(std::string_view name) const {
  for (Node* r : Roots())
    if (Node* n = FindFirst(r, [&](const Node& x) { return x.Name() == name; })) return n;
  return nullptr;
}

std::size_t Runtime::NodeCount() const {
  // CountSubtree includes its starting node, so the two containers are taken off; an empty runtime
  // gives 1 + 1 - 2 = 0.
  return persistentRoot_->CountSubtree() + sceneRoot_->CountSubtree() - 2;
}

void Runtime::Destroy(Node* node, float delaySeconds) {
  if (!node || node->isContainer_ || node->destroyRequested_) return;
  // Due on scaled time: a delay of 2 requested at 10 falls due at 12, and a pause holds it back.
  // With no delay it is due at this frame's flush. A second request for the same node is harmless,
  // since its Ref reads empty once the node is gone.
  destroyQueue_.push_back({Ref<Node>(node), {}, time.time + static_cast<double>(std::max(0.f, delaySeconds))});
}

void Runtime::Destroy(Component* component, float delaySeconds) {
  if (!component || component->destroyRequested_) return;
  destroyQueue_.push_back({{}, Ref<Component>(component), time.time + static_cast<double>(std::max(0.f, delaySeconds))});
}

void Runtime::DestroyNow(Node* node) {
  if (!node || node->isContainer_) return;
  // Hooks run before detaching, so they still see the node in its place in the tree.
  node->RunDestroyHooks();
  auto owned = node->DetachFromParent();
  owned.reset();
}

void Runtime::DestroyNow(Component* component) {
  Node* owner = component->node_;
  if (component->enabledInTree_) {
    // Cleared before the hook, so OnDisable already sees the component as disabled.
    component->enabledInTree_ = false;
    component->OnDisable();
  }
  component->StopRoutinesOnDisable();
  component->LeaveUpdateLists();
  component->destroyRequested_ = true;
  ++treeVersion_;
  // A component that never awoke gets no OnDestroy.
  if (component->awoken_) component->OnDestroy();
  auto& list = owner->components_;
  // Searched only now, because the hooks above may have changed the component list. Erasing frees
  // the component, which is why the owner was read at the start.
  auto it = std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
  if (it != list.end()) list.erase(it);
  owner->RefreshComponentKinds();
}

void Runtime::FlushDestroys(bool all) {
  // Hooks run here may queue more destroys; those that are due are handled in the same pass.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    auto& d = destroyQueue_[i];
    if (!all && d.dueTime > time.time) continue;
    // Copied and marked before destroying, because hooks may queue more destroys and reallocate
    // the queue, leaving d dangling.
    Ref<Node> node = d.node;
    Ref<Component> component = d.component;
    d.dueTime = -1.0;  // mark handled
    if (node) DestroyNow(node.Get());
    else if (component) DestroyNow(component.Get());
  }
  // Also drops entries whose target has died some other way, for example along with its parent.
  std::erase_if(destroyQueue_, [](const PendingDestroy& d) { return d.dueTime < 0.0 || (!d.node && !d.component); });
}

void Runtime::QueueStart(Component* c) { pendingStart_.push_back(Ref<Component>(c)); }

void Runtime::RunStarts() {
  if (pendingStart_.empty()) return;
  // Taken out as a batch: components queued by a Start wait for the next call.
  auto list = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& r : list) {
    Component* c = r.Get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || c->destroyRequested_) continue;
    if (!c->enabledInTree_) continue;  // queued again when it is next enabled
    c->started_ = true;
    c->Start();
    // Start may have disabled the component or asked for its destruction, so both are checked
    // again before it joins the lists.
    if (c->enabledInTree_ && !c->destroyRequested_) c->JoinUpdateLists();
  }
}

void Runtime::JoinUpdateList(int hook, Component* c) {
  UpdateList& list = updateLists_[hook];
  c->updateSlot_[hook] = static_cast<std::int32_t>(list.items.size());
  list.items.push_back(c);
}

// Nulls the slot instead of erasing, so the indices used by a running Step loop stay valid. From
// [A, B, C], removing B leaves [A, null, C] and one hole.
void Runtime::LeaveUpdateList(int hook, Component* c) {
  UpdateList& list = updateLists_[hook];
  const std::int32_t slot = c->updateSlot_[hook];
  c->updateSlot_[hook] = -1;
  if (slot < 0 || static_cast<std::size_t>(slot) >= list.items.size() || list.items[static_cast<std::size_t>(slot)] != c) return;
  list.items[static_cast<std::size_t>(slot)] = nullptr;
  ++list.holes;
}

// Closes the holes in place and keeps the call order: [A, null, C] becomes [A, C], and C's slot
// changes from 2 to 1. It must not run during the hook loops, whose counts and indices it would
// upset.
void Runtime::CompactUpdateLists() {
  for (int hook = 0; hook < Component::kHookCount; ++hook) {
    UpdateList& list = updateLists_[hook];
    if (list.holes == 0) continue;
    std::size_t kept = 0;
    for (Component* c : list.items) {
      if (!c) continue;
      c->updateSlot_[hook] = static_cast<std::int32_t>(kept);
      list.items[kept++] = c;
    }
    list.items.resize(kept);
    list.holes = 0;
  }
}

void Runtime::Step(double deltaSeconds) {
  inFrame_ = true;
  // The cap applies before the time scale: with a maximum of 0.1, a delta of 0.5 at scale 2 gives
  // 0.1 unscaled and 0.2 scaled.
  const double unscaled = std::clamp(deltaSeconds, 0.0, static_cast<double>(time.maximumDeltaTime));
  // While the platform pauses the game (focus lost, minimised, backgrounded) its own time stands.
  const double scaled = paused_ ? 0.0 : unscaled * static_cast<double>(time.timeScale);
  time.unscaledDeltaTime = static_cast<float>(unscaled);
  time.deltaTime = static_cast<float>(scaled);
  time.time += scaled;
  time.unscaledTime += unscaled;
  ++time.frameCount;
  // Set before any phase, so a wait begun in input or Start is stamped with this frame and its
  // times.
  routines_.SetClock(time.time, time.unscaledTime, time.frameCount);

  if (inputPhase) inputPhase();
  RunStarts();
  // The lists as they stand now are this frame's: what joins later is called from the next frame
  // on, what leaves (disabled, destroyed) leaves a hole at once. Indices, not iterators: a hook may
  // add to a list.
  CompactUpdateLists();
  const std::size_t fixedCount = updateLists_[Component::kFixedHook].items.size();
  const std::size_t updateCount = updateLists_[Component::kUpdateHook].items.size();
  const std::size_t lateCount = updateLists_[Component::kLateHook].items.size();

  fixedAccumulator_ += scaled;
  const double fixedStep = static_cast<double>(time.fixedDeltaTime);
  const float savedDelta = time.deltaTime;
  // Spends the saved-up time in whole steps: 0.05 with a step of 0.02 runs twice and carries 0.01
  // over. The small tolerance absorbs rounding, and a step of zero skips the loop instead of
  // spinning forever.
  while (fixedStep > 0.0 && fixedAccumulator_ + 1e-9 >= fixedStep) {
    fixedAccumulator_ -= fixedStep;
    time.fixedTime += fixedStep;
    time.inFixedStep = true;
    // FixedUpdate reads the fixed step as deltaTime; the frame's own value is restored after the
    // loop.
    time.deltaTime = time.fixedDeltaTime;
    const auto& fixed = updateLists_[Component::kFixedHook].items;
    for (std::size_t i = 0; i < fixedCount; ++i)
      if (Component* c = fixed[i]) c->FixedUpdate();
    time.inFixedStep = false;
  }
  time.deltaTime = savedDelta;

  const auto& update = updateLists_[Component::kUpdateHook].items;
  for (std::size_t i = 0; i < updateCount; ++i)
    if (Component* c = update[i]) c->Update();

  routines_.ResumeElapsed(time.time, time.unscaledTime, time.frameCount);

  const auto& late = updateLists_[Component::kLateHook].items;
  for (std::size_t i = 0; i < lateCount; ++i)
    if (Component* c = late[i]) c->LateUpdate();
  ++settledFrames_;

  if (renderPhase) renderPhase();

  routines_.ResumeEndOfFrame();
  FlushDestroys(false);

  if (!requestedScene_.empty()) {
    // Taken and cleared first, so a LoadScene made while the new scene is being built is kept for
    // the next frame.
    std::string next = std::move(requestedScene_);
    requestedScene_.clear();
    ChangeScene(next);
  }
  inFrame_ = false;
}

void Runtime::RunFor(double seconds, double frameSeconds) {
  double elapsed = 0.0;
  // The tolerance prevents an extra frame: ten additions of 0.1 give slightly under 1.0.
  // frameSeconds must be positive, or only a quit request ends the loop.
  while (elapsed + 1e-9 < seconds && !quitRequested_) {
    Step(frameSeconds);
    elapsed += frameSeconds;
  }
}

bool Runtime::RunUntil(const std::function<bool()>& condition, double maxSeconds, double frameSeconds) {
  double elapsed = 0.0;
  // The condition is tested before the first frame and again after the last, so it wins over the
  // time limit. With maxSeconds 0 it is tested once and no frame runs.
  while (!condition()) {
    if (elapsed >= maxSeconds || quitRequested_) return false;
    Step(frameSeconds);
    elapsed += frameSeconds;
  }
  return true;
}

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
  for (auto& s : scenes_)
    if (s.name == name) {
      // Replacing in place keeps the scene's build index.
      s.builder = std::move(builder);
      return;
    }
  scenes_.push_back({std::move(name), std::move(builder)});
}

bool Runtime::HasScene(const std::string& name) const {
  return std::any_of(scenes_.begin(), scenes_.end(), [&](const Scene& s) { return s.name == name; });
}

std::vector<std::string> Runtime::SceneNames() const {
  std::vector<std::string> out;
  for (auto& s : scenes_) out.push_back(s.name);
  return out;
}

int Runtime::ActiveSceneIndex() const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == activeScene_) return static_cast<int>(i);
  return -1;
}

void Runtime::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    core_log::Warning("scene \"" + name + "\" is not registered");
    return;
  }
  // Only noted here; Step changes the scene at the end of the frame, and a later request replaces
  // this one.
  requestedScene_ = name;
}

void Runtime::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
    core_log::Warning("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  requestedScene_ = scenes_[static_cast<std::size_t>(buildIndex)].name;
}

void Runtime::LoadSceneNow(const std::string& name) {
  if (!HasScene(name)) {
    core_log::Warning("scene \"" + name + "\" is not registered");
    return;
  }
  // The old scene is freed within this call, so pointers into it are dead on return.
  ChangeScene(name);
}

void Runtime::ChangeScene(const std::string& name) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const Scene& s) { return s.name == name; });
  if (it == scenes_.end()) return;
  // The old scene goes at once: its hooks run, then its memory is freed.
  auto& roots = sceneRoot_->children_;
  for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->RunDestroyHooks();
  roots.clear();
  ++treeVersion_;
  std::erase_if(destroyQueue_, [](const PendingDestroy& d) { return !d.node && !d.component; });
  activeScene_ = name;
  // A copy, because the builder may itself register scenes and so move or replace the stored
  // entry.
  SceneBuilder builder = it->builder;
  // Holds back lifecycle hooks until the whole scene stands, so they can find nodes built later
  // than their own.
  sceneRoot_->BeginBuilding();
  if (builder) builder(*this);
  sceneRoot_->EndBuilding();
  sceneLoaded.Invoke(activeScene_);
}

void Runtime::NotifyPause(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  applicationPause.Invoke(paused);
}

}  // namespace engine

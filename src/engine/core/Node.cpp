/*
 * Keeps the scene tree, in which a node owns its children and components. Each node caches whether
 * it is active in the tree, and RefreshActiveState carries a change of that down through component
 * hooks and then child nodes. World transforms are not cached but worked out up the parent chain
 * on each request. Structural edits tell the runtime that the tree changed, and teardown runs its
 * hooks separately from the freeing of nodes.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/CoreLog.h"
#include "engine/core/Runtime.h"

namespace engine {

Node::Node(Runtime* runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Node::~Node() {
  // Children first, then components, mirroring construction.
  children_.clear();
  components_.clear();
}

// Building overrides everything, and a container is active without a parent; any other node needs
// one. The parent's cached flag is read, so parents must be refreshed before children.
bool Node::ComputeActiveInTree() const {
  if (building_) return false;
  if (isContainer_) return true;
  return activeSelf_ && parent_ && parent_->activeInTree_;
}

void Node::RefreshActiveState() {
  const bool now = ComputeActiveInTree();
  if (now == activeInTree_) return;
  // Stored before the hooks run, so they see the new state and a nested refresh compares against
  // it.
  activeInTree_ = now;
  runtime_->NoteTreeChanged();
  // Hooks may add components, create children or flip flags again: re-read sizes, stop on a flip.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // On a flip the nested refresh has already passed on the newer state; going on would overwrite
    // it with the old one.
    if (activeInTree_ != now) return;
    components_[i]->RefreshState(now);
  }
  // A hook may move children away (a node kept across scenes leaves the scene root): walk a
  // snapshot and skip those that are no longer ours.
  std::vector<Node*> snapshot;
  snapshot.reserve(children_.size());
  for (auto& c : children_) snapshot.push_back(c.get());
  for (Node* child : snapshot) {
    if (activeInTree_ != now) return;
    if (child->parent_ == this) child->RefreshActiveState();
  }
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveState();
}

Node* Node::CreateChild(std::string name) {
  auto child = std::make_unique<Node>(runtime_, std::move(name));
  child->parent_ = this;
  // Set directly, since a new node has no components whose hooks would need to run.
  child->activeInTree_ = child->ComputeActiveInTree();
  Node* raw = child.get();
  children_.push_back(std::move(child));
  runtime_->NoteTreeChanged();
  return raw;
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->node_ = this;
  componentKinds_ |= raw->kindBits_;
  components_.push_back(std::move(component));
  runtime_->NoteTreeChanged();
  // Comes last because Awake and OnEnable may use the node pointer, the kind bits and the
  // component list.
  if (activeInTree_) raw->RefreshState(true);
}

// Rebuilt from nothing, because adding bits can never drop those of a component that has gone.
void Node::RefreshComponentKinds() {
  std::uint32_t kinds = 0;
  for (const auto& c : components_) kinds |= c->kindBits_;
  componentKinds_ = kinds;
}

Affine2 Node::WorldMatrix() const {
  // A container's own transform is ignored: its children are placed directly in world space.
  if (!parent_ || parent_->isContainer_) return LocalMatrix();
  return parent_->WorldMatrix() * LocalMatrix();
}

Vec2 Node::WorldPosition() const {
  if (!parent_ || parent_->isContainer_) return transform.position;
  // Only the parent's matrix is needed, as a node's own rotation and scale turn about its
  // position.
  return parent_->WorldMatrix().Apply(transform.position);
}

void Node::SetWorldPosition(Vec2 world) {
  if (!parent_ || parent_->isContainer_) {
    transform.position = world;
    return;
  }
  transform.position = parent_->WorldMatrix().Inverse().Apply(world);
}

Rect Node::LocalRect() const {
  const Vec2 s = transform.size, p = transform.pivot;
  // The pivot is the local origin: size (100, 40) with pivot (0.5, 0) spans x from -50 to 50 and y
  // from 0 to 40.
  return {-p.x * s.x, -p.y * s.y, (1.f - p.x) * s.x, (1.f - p.y) * s.y};
}

Rect TransformedBounds(const Affine2& m, const Rect& r) {
  // Under rotation any corner can be the outermost, so all four are tried; a unit square turned 45
  // degrees gets a box about 1.41 wide.
  const Vec2 corners[4] = {m.Apply({r.xMin, r.yMin}), m.Apply({r.xMax, r.yMin}), m.Apply({r.xMin, r.yMax}),
                           m.Apply({r.xMax, r.yMax})};
  Rect out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const auto& c : corners) {
    out.xMin = std::min(out.xMin, c.x);
    out.yMin = std::min(out.yMin, c.y);
    out.xMax = std::max(out.xMax, c.x);
    out.yMax = std::max(out.yMax, c.y);
  }
  return out;
}

Rect Node::WorldBounds() const { return TransformedBounds(WorldMatrix(), LocalRect()); }

Vec2 Node::WorldToLocal(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

// Ownership passes to the caller, and dropping the result destroys the node. No active state is
// refreshed here; SetParent does that after attaching.
std::unique_ptr<Node> Node::DetachFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (!newParent || newParent == parent_ || isContainer_) {
    if (newParent == parent_ && newParent) SetAsLastSibling();
    return;
  }
  // A cycle would leave the subtree owning itself and the walks up the parent chain without an
  // end.
  if (newParent == this || newParent->IsChildOf(this)) {
    core_log::Warning("SetParent: \"" + name_ + "\" cannot become a child of its own subtree");
    return;
  }
  // Must be read before detaching, while the old parent chain still exists.
  const Vec2 world = WorldPosition();
  auto self = DetachFromParent();
  if (!self) return;
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  runtime_->NoteTreeChanged();
  // Keeps the position only; rotation and scale are now seen through the new parent. Done before
  // the refresh so that hooks find the node in place.
  if (worldPositionStays) SetWorldPosition(world);
  RefreshActiveState();
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int from = SiblingIndex();
  // The index is the place in the finished list: moving A to 2 in A, B, C, D gives B, C, A, D.
  int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == to) return;
  auto self = std::move(s[static_cast<std::size_t>(from)]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + to, std::move(self));
  runtime_->NoteTreeChanged();
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

// Goes down one level per name, so "a/b" means child b of child a; the first match among siblings
// wins, active or not. An empty path gives null.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (const auto& c : current->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(current == this ? nullptr : current);
}

// Depth first, starting with this node: an earlier child's whole subtree is searched before the
// next child.
Node* Node::FindDeep(std::string_view name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (Node* n = c->FindDeep(name)) return n;
  return nullptr;
}

// A node is not its own child, which is why SetParent tests for itself separately.
bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

std::size_t Node::CountSubtree() const {
  std::size_t n = 1;
  for (const auto& c : children_) n += c->CountSubtree();
  return n;
}

void Node::Destroy(float delaySeconds) { runtime_->Destroy(this, delaySeconds); }

// Holds the subtree inactive so that attached components stay asleep until EndBuilding wakes them
// together. It is a flag, not a count: the first EndBuilding ends it.
void Node::BeginBuilding() {
  building_ = true;
  RefreshActiveState();
}

void Node::EndBuilding() {
  building_ = false;
  RefreshActiveState();
}

// Parents run before their children, and the flag makes a second call do nothing. The nodes
// themselves are not freed here.
void Node::RunDestroyHooks() {
  if (destroyRequested_) return;
  destroyRequested_ = true;
  runtime_->NoteTreeChanged();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyRequested_) continue;
    if (c->enabledInTree_) {
      c->enabledInTree_ = false;
      c->LeaveUpdateLists();
      c->OnDisable();
    }
    // Needed apart from the block above, as a disabled component can still have routines running.
    c->StopRoutinesOnDisable();
    c->LeaveUpdateLists();
    c->destroyRequested_ = true;
    if (c->awoken_) c->OnDestroy();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
  // Cleared last, so the hooks above do not see the node go inactive early.
  activeInTree_ = false;
}

}  // namespace engine

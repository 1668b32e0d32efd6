// A node of the scene tree: name, tag, own active flag, ordered children (sibling order is draw
// order: the last child is drawn on top), a rectangle transform and components. The parent owns its
// children. Destruction is deferred to the end of the frame (Destroy), and Refs to a destroyed node
// read as empty.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Runtime;

// Position is relative to the parent's pivot point; the node's own rectangle spans
// [-pivot * size, (1 - pivot) * size] around its own origin. Rotation in degrees, counter-clockwise.
struct Transform {
  Vec2 position;
  Vec2 size{100.f, 100.f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 scale{1.f, 1.f};
  float rotation = 0.f;
};

struct Rect {
  float xMin = 0.f, yMin = 0.f, xMax = 0.f, yMax = 0.f;
  bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  float Width() const { return xMax - xMin; }
  float Height() const { return yMax - yMin; }
  Vec2 Center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
};

// Axis-aligned bounds of a rectangle after a transform.
Rect TransformedBounds(const Affine2& m, const Rect& r);

class Node : public Object {
 public:
  Node(Runtime* runtime, std::string name);
  ~Node() override;

  Runtime& runtime() const { return *runtime_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInTree_; }
  // Runs OnEnable / OnDisable (and Awake on first activation) down the subtree as needed.
  void SetActive(bool active);
  bool DestroyRequested() const { return destroyRequested_; }

  Transform transform;
  Affine2 LocalMatrix() const { return Affine2::Compose(transform.position, transform.rotation, transform.scale); }
  Affine2 WorldMatrix() const;
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 world);
  // The node's rectangle in its own coordinates.
  Rect LocalRect() const;
  // Axis-aligned bounds of the rectangle in world (canvas or map) coordinates.
  Rect WorldBounds() const;
  // Converts a world point into this node's own coordinates.
  Vec2 WorldToLocal(Vec2 world) const;

  // --- hierarchy ---
  Node* Parent() const { return parent_; }
  Node* CreateChild(std::string name);
  // A child placed at `position` (relative to this node's pivot) with a rectangle of `size`.
  Node* CreateChild(std::string name, Vec2 position, Vec2 size) {
    Node* child = CreateChild(std::move(name));
    child->transform.position = position;
    child->transform.size = size;
    return child;
  }
  std::size_t ChildCount() const { return children_.size(); }
  Node* GetChild(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  // Moves the node under another parent (last sibling). worldPositionStays keeps its world position.
  void SetParent(Node* newParent, bool worldPositionStays = false);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Child by name, or a path of names separated by '/'. Direct children only per step.
  Node* Find(std::string_view path) const;
  // First node named `name` in this subtree (depth first, this node included).
  Node* FindDeep(std::string_view name);
  bool IsChildOf(const Node* ancestor) const;
  // Number of nodes in this subtree, this node included.
  std::size_t CountSubtree() const;

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
    return out;
  }
  // Depth first, this node first; inactive nodes are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInTree_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This node first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Union of the kind bits of the node's components (Component::KindBits), enabled or not: a walk
  // that finds a bit missing here need not read the components at all.
  std::uint32_t ComponentKinds() const { return componentKinds_; }

  // Defers destruction of the node and its subtree (safe to request twice).
  void Destroy(float delaySeconds = 0.f);

  // While building (templates, scenes), lifecycle hooks wait until EndBuilding.
  void BeginBuilding();
  void EndBuilding();

 private:
  friend class Runtime;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInTree_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> component);
  // Recomputes componentKinds_ after a component leaves.
  void RefreshComponentKinds();
  bool ComputeActiveInTree() const;
  // Recomputes the cached active state below this node and runs the hooks that follow from it.
  void RefreshActiveState();
  std::unique_ptr<Node> DetachFromParent();
  // Runs OnDisable / OnDestroy down the subtree, stops routines; the caller frees the memory.
  void RunDestroyHooks();

  // Fields every per-frame walk reads come first, next to `transform`, so a node costs the walk
  // two cache lines instead of three; the names follow.
  Runtime* runtime_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInTree_ = false;
  bool building_ = false;
  bool destroyRequested_ = false;
  bool isContainer_ = false;  // the runtime's invisible scene and persistent roots
  std::uint32_t componentKinds_ = 0;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  std::string tag_;
};

}  // namespace engine

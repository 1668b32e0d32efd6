// A template: a named factory that builds a node tree. A copy is named "<template name>(Clone)",
// which game code compares against. Lifecycle hooks of the copy run once it is fully built.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"

namespace engine {

class Prefab {
 public:
  using Builder = std::function<void(Node& root)>;

  Prefab() = default;
  Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& Name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(build_); }

  // Builds a copy as the last child of `parent`.
  Node* Instantiate(Node* parent) const {
    Node* node = parent->CreateChild(name_);
    node->BeginBuilding();
    if (build_) build_(*node);
    node->SetName(name_ + "(Clone)");
    node->EndBuilding();
    return node;
  }
  Node* Instantiate(Node* parent, Vec2 localPosition) const {
    Node* node = parent->CreateChild(name_);
    node->BeginBuilding();
    if (build_) build_(*node);
    node->SetName(name_ + "(Clone)");
    node->transform.position = localPosition;
    node->EndBuilding();
    return node;
  }

 private:
  std::string name_;
  Builder build_;
};

}  // namespace engine

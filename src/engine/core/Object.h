// Base of everything in the scene tree that can be referred to weakly, and the weak handle Ref<T>.
// A Ref reads as empty once its target has been destroyed, so "if the card still exists" is `if (card)`.
#pragma once

#include <memory>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every Ref to it; the object clears it when it dies.
struct Anchor {
  Object* target = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() {
    if (anchor_) anchor_->target = nullptr;
  }

  // The anchor is made on first use, so objects nobody refers to cost nothing extra.
  const std::shared_ptr<detail::Anchor>& Anchor() const {
    if (!anchor_) {
      anchor_ = std::make_shared<detail::Anchor>();
      anchor_->target = const_cast<Object*>(this);
    }
    return anchor_;
  }

 private:
  mutable std::shared_ptr<detail::Anchor> anchor_;
};

// Weak handle to a node or component. Copyable; never extends the target's life.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, like assigning an authored reference
    if (target) {
      anchor_ = static_cast<const Object*>(target)->Anchor();
      ptr_ = target;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The target, or nullptr once it has been destroyed.
  T* Get() const { return (anchor_ && anchor_->target) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { anchor_.reset(); ptr_ = nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
  T* ptr_ = nullptr;
};

}  // namespace engine

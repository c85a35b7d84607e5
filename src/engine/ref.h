// Weak handles to objects and components: they read as missing once their target is destroyed.
#pragma once

#include <memory>

namespace engine {

// Shared by an object or component and the handles to it; cleared when the target is destroyed.
struct LifeToken {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target, std::shared_ptr<LifeToken> token) : target_(target), token_(std::move(token)) {}
  template <class U>
  Ref(const Ref<U>& other) : target_(other.raw()), token_(other.token()) {}

  // The target, or nullptr when it was destroyed or never set.
  T* get() const { return alive() ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return alive(); }
  bool alive() const {
    auto t = token_.lock();
    return target_ && t && t->alive;
  }
  void reset() {
    target_ = nullptr;
    token_.reset();
  }
  bool operator==(const Ref& o) const { return get() == o.get(); }

  T* raw() const { return target_; }
  std::shared_ptr<LifeToken> token() const { return token_.lock(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<LifeToken> token_;
};

}  // namespace engine

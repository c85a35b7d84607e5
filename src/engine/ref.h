// Weak handles to objects and components: they read as missing once their target is destroyed.
#pragma once

#include <memory>

namespace engine {

// Shared by an object or component and the handles to it; cleared when the target is destroyed.
struct LifeToken {
  bool alive = true;
  // Set once a timer or routine is owned by it: an owner that never had one (most objects that
  // go, a shot and its parts) has nothing to cancel when it goes.
  bool scheduled = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target, const std::shared_ptr<LifeToken>& token) : target_(target), token_(token), life_(token.get()) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.raw(), other.token()) {}

  // The target, or nullptr when it was destroyed or never set.
  T* get() const { return alive() ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return alive(); }
  // Asked all the time: a token that has not expired is still there to read (handles are used on
  // one thread only), so nothing is locked.
  bool alive() const { return target_ && !token_.expired() && life_->alive; }
  void reset() {
    target_ = nullptr;
    token_.reset();
    life_ = nullptr;
  }
  bool operator==(const Ref& o) const { return get() == o.get(); }

  T* raw() const { return target_; }
  std::shared_ptr<LifeToken> token() const { return token_.lock(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<LifeToken> token_;
  LifeToken* life_ = nullptr;  // what token_ points at, read only while it has not expired
};

}  // namespace engine

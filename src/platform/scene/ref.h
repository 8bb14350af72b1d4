#pragma once

#include <cassert>
#include <type_traits>

#include "platform/base/lifetime.h"

namespace meteors {

// A handle to a scene object or component that tests as empty once its target is
// destroyed. Dereferencing an empty handle is a programming error.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), id_(target ? target->LifetimeId() : LifetimeTable::Id{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The target, or nullptr once it is destroyed.
  T* Get() const { return LifetimeTable::IsLive(id_) ? target_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* target = Get();
    assert(target && "dereferencing a handle whose target is destroyed");
    return target;
  }
  T& operator*() const { return *operator->(); }

  // Identity, alive or not: two handles to the same target compare equal.
  bool operator==(const Ref& other) const {
    return id_.slot == other.id_.slot && id_.serial == other.id_.serial;
  }
  bool operator==(const T* other) const { return Get() == other && other; }

  // The target whether or not it is still live; for tooling that must compare identities.
  T* Raw() const { return target_; }

 private:
  T* target_ = nullptr;
  LifetimeTable::Id id_;
};

}  // namespace meteors

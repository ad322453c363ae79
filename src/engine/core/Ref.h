// Weak handles to objects and components.
//
// Everything a scene refers to is held by a Ref: after the target is destroyed the handle compares
// equal to nullptr and get() returns nullptr. Dereferencing a dead handle is a programming fault
// and stops the game with a message rather than touching freed memory.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace gh {

[[noreturn]] inline void deadReference() {
  std::fputs("golden-hour: a destroyed object was used through a reference\n", stderr);
  std::abort();
}

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : p_(p), raw_(p.get()) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : p_(other.weak()), raw_(other.get()) {}

  // The object while it lives. Read thousands of times a frame: a look at the count of owners,
  // where lock() would take and give back a share of the ownership.
  T* get() const { return p_.expired() ? nullptr : raw_; }
  explicit operator bool() const { return !p_.expired(); }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* t = get();
    if (!t) deadReference();
    return *t;
  }
  const std::weak_ptr<T>& weak() const { return p_; }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.p_.expired(); }
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::weak_ptr<T> p_;
  T* raw_ = nullptr;  // good only while p_ has not expired
};

// The handle of a live object or component, for code that holds a raw pointer to it.
template <class T>
Ref<T> refTo(T* t) {
  if (!t) return {};
  return Ref<T>(std::static_pointer_cast<T>(t->shared_from_this()));
}

}  // namespace gh

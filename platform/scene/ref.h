#pragma once
// Generational handles to objects and components. A Ref reads as null once its target
// is destroyed (or its world is gone), so holding one across frames is always safe.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace halvion {

class GameObject;
class Component;

// Identity of a live object or component inside a world; generation 0 is never used.
struct Handle {
  uint32_t world = 0;
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const Handle&) const = default;
};

namespace detail {
GameObject* ResolveObject(const Handle& h);
Component* ResolveComponent(const Handle& h);
Handle HandleOf(const GameObject* o);
Handle HandleOf(const Component* c);
}  // namespace detail

template <class T>
class Ref {
  static constexpr bool kIsObject = std::is_same_v<std::remove_const_t<T>, GameObject>;

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {
    if (p) handle_ = detail::HandleOf(p);
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Ref(const Ref<U>& other) : handle_(other.handle()) {}

  T* get() const {
    if (handle_.generation == 0) return nullptr;
    if constexpr (kIsObject) {
      return detail::ResolveObject(handle_);
    } else {
      // The handle was taken from a T, so the component behind it is a T.
      return static_cast<T*>(detail::ResolveComponent(handle_));
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Same target, whether or not it still lives.
  bool operator==(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  const Handle& handle() const { return handle_; }
  void reset() { handle_ = {}; }

 private:
  Handle handle_;
};

}  // namespace halvion

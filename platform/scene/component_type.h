#pragma once
// Component classes by number. Every class gets a small id the first time one of its
// components is added; a lookup by type T then asks a table, one per T, whether a class id is
// a T. The answer is learned once per (class, T) pair from the first component of that class
// seen (a dynamic_cast done once), so a base type or an interface finds every class derived
// from it, and no class has to declare its bases.
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/component.h"

namespace halvion {

using ComponentTypeId = uint32_t;

// The id of a component's own class (its dynamic type).
ComponentTypeId ComponentTypeIdOf(const std::type_info& type);
// How many classes have an id so far.
ComponentTypeId ComponentTypeCount();

namespace detail {
// For one asked-for type: per class id, -1 not known yet, 0 not a T, 1 a T.
template <class T>
inline std::vector<int8_t> typeMatches;
}  // namespace detail

// The per-frame hooks a class overrides, one bit each: the frame loop visits only the
// components whose class has the hook. One more bit says whether it has any of the four contact
// hooks (contacts are told only to those). A class never noted counts as having them all.
enum FrameHook : uint8_t {
  kFixedUpdateHook = 1,
  kUpdateHook = 2,
  kLateUpdateHook = 4,
  kAllFrameHooks = 7,
  kContactHooks = 8,
  kAllHooks = 15
};
inline constexpr int kFrameHookCount = 3;

namespace detail {
// Whether T, or a class between Component and T, overrides the hook: then &T::hook names that
// class's function, not Component's. A hook T hides (private or protected) is T's own.
template <class T>
constexpr uint8_t OverriddenFrameHooks() {
  uint8_t bits = 0;
  if constexpr (requires { &T::FixedUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kFixedUpdateHook;
  } else {
    bits |= kFixedUpdateHook;
  }
  if constexpr (requires { &T::Update; }) {
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kUpdateHook;
  } else {
    bits |= kUpdateHook;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kLateUpdateHook;
  } else {
    bits |= kLateUpdateHook;
  }
  // The contact hooks: one bit for the four.
  using ContactHook = void (Component::*)(const Collision2D&);
  bool any = false;
  if constexpr (requires { &T::OnCollisionEnter2D; })
    any |= !std::is_same_v<decltype(&T::OnCollisionEnter2D), ContactHook>;
  else
    any = true;
  if constexpr (requires { &T::OnCollisionExit2D; })
    any |= !std::is_same_v<decltype(&T::OnCollisionExit2D), ContactHook>;
  else
    any = true;
  if constexpr (requires { &T::OnTriggerEnter2D; })
    any |= !std::is_same_v<decltype(&T::OnTriggerEnter2D), ContactHook>;
  else
    any = true;
  if constexpr (requires { &T::OnTriggerExit2D; })
    any |= !std::is_same_v<decltype(&T::OnTriggerExit2D), ContactHook>;
  else
    any = true;
  if (any) bits |= kContactHooks;
  return bits;
}
void NoteFrameHooks(const std::type_info& type, uint8_t hooks);
}  // namespace detail

// Records which frame hooks T overrides; once per class.
template <class T>
void NoteFrameHooksOf() {
  static const bool noted = (detail::NoteFrameHooks(typeid(T), detail::OverriddenFrameHooks<T>()), true);
  (void)noted;
}

// The frame hooks of a class id (all three when never noted).
uint8_t FrameHooksOf(ComponentTypeId id);

// Whether `c` is a T (a T itself or derived from it).
template <class T>
bool IsA(const Component& c) {
  ComponentTypeId id = c.typeId();
  if (id == Component::kNoTypeId) return dynamic_cast<const T*>(&c) != nullptr;  // not added yet
  auto& table = detail::typeMatches<T>;
  if (id < table.size() && table[id] >= 0) return table[id] != 0;
  if (id >= table.size()) table.resize(id + 1, -1);
  table[id] = dynamic_cast<const T*>(&c) != nullptr;
  return table[id] != 0;
}

// `c` as a T, or null. Component types cast without a search; interfaces are found by
// dynamic_cast, but only on components known to implement them.
template <class T>
T* AsA(Component* c) {
  if (!c || !IsA<T>(*c)) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}

}  // namespace halvion

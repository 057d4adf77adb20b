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

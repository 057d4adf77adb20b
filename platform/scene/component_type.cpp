#include "platform/scene/component_type.h"

#include <cstdint>
#include <typeindex>
#include <unordered_map>

namespace halvion {
namespace {
std::unordered_map<std::type_index, ComponentTypeId>& Ids() {
  static std::unordered_map<std::type_index, ComponentTypeId> ids;
  return ids;
}
std::vector<uint8_t>& Hooks() {
  static std::vector<uint8_t> hooks;
  return hooks;
}
}  // namespace

void detail::NoteFrameHooks(const std::type_info& type, uint8_t hooks) {
  ComponentTypeId id = ComponentTypeIdOf(type);
  auto& table = Hooks();
  if (id >= table.size()) table.resize(id + 1, kAllHooks);
  table[id] = hooks;
}

uint8_t FrameHooksOf(ComponentTypeId id) {
  const auto& table = Hooks();
  return id < table.size() ? table[id] : static_cast<uint8_t>(kAllHooks);
}

ComponentTypeId ComponentTypeIdOf(const std::type_info& type) {
  // The same few classes are asked for over and over (every shot built): a small table by the
  // address of the type's record answers them without hashing its name. Ids are never taken back.
  struct Seen {
    const std::type_info* type = nullptr;
    ComponentTypeId id = 0;
  };
  static Seen recent[64];
  Seen& seen = recent[(reinterpret_cast<uintptr_t>(&type) >> 4) & 63];
  if (seen.type == &type) return seen.id;
  auto& ids = Ids();
  auto [it, fresh] = ids.emplace(std::type_index(type), static_cast<ComponentTypeId>(ids.size()));
  seen = {&type, it->second};
  return it->second;
}

ComponentTypeId ComponentTypeCount() { return static_cast<ComponentTypeId>(Ids().size()); }

}  // namespace halvion

#include "platform/scene/component_type.h"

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
  if (id >= table.size()) table.resize(id + 1, kAllFrameHooks);
  table[id] = hooks;
}

uint8_t FrameHooksOf(ComponentTypeId id) {
  const auto& table = Hooks();
  return id < table.size() ? table[id] : static_cast<uint8_t>(kAllFrameHooks);
}

ComponentTypeId ComponentTypeIdOf(const std::type_info& type) {
  auto& ids = Ids();
  auto [it, fresh] = ids.emplace(std::type_index(type), static_cast<ComponentTypeId>(ids.size()));
  return it->second;
}

ComponentTypeId ComponentTypeCount() { return static_cast<ComponentTypeId>(Ids().size()); }

}  // namespace halvion

#include "platform/scene/component_type.h"

#include <typeindex>
#include <unordered_map>

namespace halvion {
namespace {
std::unordered_map<std::type_index, ComponentTypeId>& Ids() {
  static std::unordered_map<std::type_index, ComponentTypeId> ids;
  return ids;
}
}  // namespace

ComponentTypeId ComponentTypeIdOf(const std::type_info& type) {
  auto& ids = Ids();
  auto [it, fresh] = ids.emplace(std::type_index(type), static_cast<ComponentTypeId>(ids.size()));
  return it->second;
}

ComponentTypeId ComponentTypeCount() { return static_cast<ComponentTypeId>(Ids().size()); }

}  // namespace halvion

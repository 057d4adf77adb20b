#pragma once
namespace halvion {
class ComponentRegistry;
// The screen controllers content scenes may place.
void RegisterScreenComponents(ComponentRegistry& registry);
}  // namespace halvion

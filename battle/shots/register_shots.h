#pragma once
// Content names of the shot components and their fields.
namespace halvion {

class ComponentRegistry;

void RegisterShotComponents(ComponentRegistry& registry);

}  // namespace halvion

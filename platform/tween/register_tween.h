#pragma once
// Puts the tween components into the registry so content can create them:
//   TweenOnStart  see tween_on_start.h for its fields.
namespace halvion {
class ComponentRegistry;
void RegisterTweenComponents(ComponentRegistry& registry);
}  // namespace halvion

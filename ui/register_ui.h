#pragma once
// The presentation toolkit's components that content may name (buttons, message boxes,
// fades). The sound components are RegisterUiAudioComponents'.
namespace halvion {
class ComponentRegistry;
void RegisterUiComponents(ComponentRegistry& registry);
}  // namespace halvion

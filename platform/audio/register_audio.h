#pragma once
// The audio components content may name: AudioSource.
namespace halvion {
class ComponentRegistry;
void RegisterAudioComponents(ComponentRegistry& registry);
}  // namespace halvion

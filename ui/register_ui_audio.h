#pragma once
// The sound components of the presentation toolkit content may name: SoundManager,
// AudioMaker and AudioBreaker. (AudioSource itself is RegisterAudioComponents'.)
namespace halvion {
class ComponentRegistry;
void RegisterUiAudioComponents(ComponentRegistry& registry);
}  // namespace halvion

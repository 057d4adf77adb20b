/*
 * Registers AudioSource with the component registry: "clip" has a custom setter that turns a path
 * into a loaded clip through the world's AudioSystem, while loop, pitch, volume and mute are bound
 * straight to their members.
 */
#include "platform/audio/register_audio.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/content/registry.h"
#include "platform/scene/world.h"

namespace halvion {

void RegisterAudioComponents(ComponentRegistry& registry) {
  // "clip" is a content path; a file that cannot be decoded is logged and leaves no clip.
  registry.Register<AudioSource>("AudioSource")
      .Custom("clip",
              [](AudioSource& source, const nlohmann::json& value, FieldContext& ctx) {
                if (value.is_null()) {
                  source.clip = nullptr;
                  return;
                }
                if (!value.is_string()) throw ContentError(ctx.where + ": expected a sound path");
                // A world without an AudioSystem gives a null clip instead of an error, so the
                // same content still builds there.
                AudioSystem* system = source.world().GetSystem<AudioSystem>();
                source.clip = system ? system->Clip(source.world(), value.get<std::string>()) : nullptr;
              })
      .Field("loop", &AudioSource::loop)
      .Field("pitch", &AudioSource::pitch)
      .Field("volume", &AudioSource::volume)
      .Field("mute", &AudioSource::mute);
}

}  // namespace halvion

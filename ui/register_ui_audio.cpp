/*
 * Registers the sound components for content; a SoundManager's manifest is read at the moment its
 * field is applied, so a broken one stops the load there.
 */
#include "ui/register_ui_audio.h"

#include "platform/content/content_error.h"
#include "platform/content/registry.h"
#include "ui/audio_breaker.h"
#include "ui/audio_maker.h"
#include "ui/sound_manager.h"

namespace halvion {

void RegisterUiAudioComponents(ComponentRegistry& registry) {
  registry.Register<SoundManager>("SoundManager")
      .Custom("manifest", [](SoundManager& manager, const nlohmann::json& value, FieldContext& ctx) {
        if (!value.is_string()) throw ContentError(ctx.where + ": expected the path of a sound manifest");
        try {
          manager.LoadManifest(value.get<std::string>());
        } catch (const ContentError& e) {
          // Thrown again so that the message names the place in the content first and then what
          // the manifest reader found; other exception types pass through unchanged.
          throw ContentError(ctx.where + ": " + e.what());
        }
      });
  registry.Register<AudioMaker>("AudioMaker")
      .Field("maxPlayingCount", &AudioMaker::maxPlayingCount)
      .Field("audioObject", &AudioMaker::audioObject);
  registry.Register<AudioBreaker>("AudioBreaker");
}

}  // namespace halvion

#pragma once
// Plays clips on a fixed number of copies of one sound object, so at most that many sound at
// once. When every copy is busy the oldest is muted and left to remove itself once it stops
// (AudioBreaker), and a fresh copy takes its place at the end of the line.
//   {"type": "AudioMaker", "maxPlayingCount": 4, "audioObject": "ShotSound"}
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class AudioMaker : public Component {
 public:
  int maxPlayingCount = 0;  // copies that may sound at once
  TemplateRef audioObject;  // a template with an AudioSource on its root object
  bool initialized = false;
  // Oldest first.
  std::vector<Ref<AudioSource>> AudioInstances;

  void Start() override;
  // Plays `target` on the first copy that is free, else steals the oldest.
  void Play(const std::shared_ptr<const AudioClip>& target);

 private:
  // A copy of the sound object at the origin, or null when it cannot be made.
  Ref<AudioSource> MakeInstance();
};

}  // namespace halvion

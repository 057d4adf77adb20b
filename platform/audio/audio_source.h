#pragma once
// One sound channel on an object: a clip, its settings, Play and Stop. The channel is taken
// from the world's AudioSystem on first use and given back when the source goes; a world
// without an AudioSystem plays nothing. Volume, mute and pitch may be changed at any time and
// reach the channel at the end of the frame; loop takes effect at the next Play.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace halvion {

class AudioSystem;

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float pitch = 1;
  float volume = 1;  // 0 to 1
  bool mute = false;

  // Starts the clip from its beginning (a source already playing starts over).
  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds into the clip.
  double time() const;
  // The channel this source plays on, -1 before its first use.
  int channel() const { return channel_; }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  bool TakeChannel();
  void Release();
  AudioSystem* system_ = nullptr;
  int channel_ = -1;
};

}  // namespace halvion

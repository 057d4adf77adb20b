#pragma once
// Plays nothing. Each channel still knows whether it is playing: a clip lasts its length
// divided by its pitch on the run's clock, which moves only when Advance is called with the
// frame time, never with the wall clock. Headless runs are therefore repeatable.
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/channel_clock.h"

namespace halvion {

class SilentBackend : public AudioBackend {
 public:
  const char* kind() const override { return "silent"; }
  void Play(int channel, std::shared_ptr<const AudioClip> clip, float pitch, bool loop) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  double Position(int channel) const override;
  void SetVolume(int channel, float volume) override;
  void SetPitch(int channel, float pitch) override;
  void Advance(float seconds) override;

  // What a listener would hear, for tests and dumps.
  float volume(int channel) const;
  float pitch(int channel) const;
  const AudioClip* clip(int channel) const;
  // Times Play started a clip on the channel.
  int starts(int channel) const;

 protected:
  void GrowChannels(int count) override { channels_.resize(count); }

 private:
  struct Channel {
    std::shared_ptr<const AudioClip> clip;
    ChannelClock clock;
    float volume = 1;
    int starts = 0;
  };
  std::vector<Channel> channels_;
};

}  // namespace halvion

#pragma once
// Where sound goes: the sound device (SDL_mixer) or nowhere (headless runs and tests).
// Both take the same calls, so the sound manager and every source run the same code over
// either. A channel plays one clip at a time; each AudioSource holds one channel.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace halvion {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // "device" or "silent", for the log.
  virtual const char* kind() const = 0;

  // A free channel, made when none is free. Channels are reused after Release.
  int AcquireChannel();
  // Stops the channel and hands it back.
  void ReleaseChannel(int channel);
  // Channels made so far (in use or free).
  int channelCount() const { return static_cast<int>(inUse_.size()); }
  int channelsInUse() const;

  // Starts the clip from its beginning, replacing whatever the channel played. A null clip
  // only stops the channel.
  virtual void Play(int channel, std::shared_ptr<const AudioClip> clip, float pitch, bool loop) = 0;
  virtual void Stop(int channel) = 0;
  virtual bool IsPlaying(int channel) const = 0;
  // Seconds into the clip.
  virtual double Position(int channel) const = 0;
  // 0 (silent, as when muted) to 1.
  virtual void SetVolume(int channel, float volume) = 0;
  // Takes effect at once, also on a channel that is playing.
  virtual void SetPitch(int channel, float pitch) = 0;
  // The run's clock moved on by `seconds` of unscaled time.
  virtual void Advance(float seconds) = 0;

 protected:
  // Room is needed for `count` channels in all.
  virtual void GrowChannels(int count) = 0;
  bool Valid(int channel) const { return channel >= 0 && channel < channelCount(); }

 private:
  std::vector<bool> inUse_;
};

}  // namespace halvion

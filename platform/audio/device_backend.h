#pragma once
// Sound through SDL2_mixer (opened when the device is, see mixer_library.h). Each game channel is one Mix
// channel (allocated as needed). Clips are converted once to the device's format when first played and kept
// per (clip, pitch): SDL_mixer has no pitch control, so a pitch other than 1 plays a copy of the clip
// resampled by SDL's converter, as if its sample rate were rate × pitch. Pitches are kept in steps of 0.01
// (so at most a few hundred copies of a clip whose pitch keeps changing). A pitch change on a playing channel
// switches to the copy for the new pitch at the same point of the clip (estimated from the frame clock).
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/channel_clock.h"

namespace halvion {

struct MixerLibrary;

class DeviceBackend : public AudioBackend {
 public:
  // Opens the sound device (starting SDL's audio when it is not running); null with the
  // reason in `error` when that fails. One device backend can be open at a time.
  static std::unique_ptr<DeviceBackend> Open(std::string& error);
  ~DeviceBackend() override;

  const char* kind() const override { return "device"; }
  void Play(int channel, std::shared_ptr<const AudioClip> clip, float pitch, bool loop) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  double Position(int channel) const override;
  void SetVolume(int channel, float volume) override;
  void SetPitch(int channel, float pitch) override;
  void Advance(float seconds) override;

  int deviceFrequency() const { return frequency_; }
  // Converted copies held (one per clip and pitch played).
  size_t convertedCount() const { return converted_.size(); }

 protected:
  void GrowChannels(int count) override;

 private:
  struct Converted {
    std::vector<Uint8> pcm;
    Mix_Chunk chunk{};
  };
  struct Channel {
    std::shared_ptr<const AudioClip> clip;
    ChannelClock clock;
    float volume = 1;
    bool audible = false;                // a chunk was handed to the mixer
    std::unique_ptr<Mix_Chunk> tail;     // the rest of a clip after a pitch change
    Converted* loopAfterTail = nullptr;  // a looping clip starts over from this once the tail ends
  };

  DeviceBackend(const MixerLibrary& mix, int frequency, Uint16 format, int channels, bool ownsAudio);
  Converted* Convert(const AudioClip& clip, float pitch);
  void Halt(int channel);

  const MixerLibrary& mix_;
  int frequency_;
  Uint16 format_;
  int deviceChannels_;
  bool ownsAudio_;
  int mixChannels_ = 0;
  std::vector<Channel> channels_;
  std::map<std::pair<uint64_t, int>, std::unique_ptr<Converted>> converted_;
};

}  // namespace halvion

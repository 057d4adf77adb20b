/*
 * Keeps a pool of channel numbers as in-use flags, reusing the lowest free one and growing when
 * none is.
 */
#include "platform/audio/audio_backend.h"

#include <algorithm>

namespace halvion {

int AudioBackend::AcquireChannel() {
  for (int i = 0; i < channelCount(); ++i)
    if (!inUse_[i]) {
      inUse_[i] = true;
      return i;
    }
  int channel = channelCount();
  inUse_.push_back(true);
  // The new flag is already in, so this count includes the new channel.
  GrowChannels(channelCount());
  return channel;
}

void AudioBackend::ReleaseChannel(int channel) {
  if (!Valid(channel)) return;
  Stop(channel);
  // The next holder starts at neutral pitch and volume.
  SetPitch(channel, 1);
  SetVolume(channel, 1);
  inUse_[channel] = false;
}

int AudioBackend::channelsInUse() const {
  return static_cast<int>(std::count(inUse_.begin(), inUse_.end(), true));
}

}  // namespace halvion

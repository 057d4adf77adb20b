/*
 * Implements the audio backend with timing alone: Play gives a channel its clip and starts its
 * ChannelClock, Advance moves the clocks on, and IsPlaying and Position read them back. Calls on a
 * channel that fails Valid change nothing, and the getters then return 0, false or null.
 */
#include "platform/audio/silent_backend.h"

namespace halvion {

void SilentBackend::Play(int channel, std::shared_ptr<const AudioClip> clip, float pitch, bool loop) {
  if (!Valid(channel)) return;
  Channel& c = channels_[channel];
  c.clip = std::move(clip);
  if (!c.clip) {
    c.clock.Stop();
    return;
  }
  c.clock.Start(c.clip->length(), pitch, loop);
  ++c.starts;
}

void SilentBackend::Stop(int channel) {
  if (!Valid(channel)) return;
  channels_[channel].clock.Stop();
  channels_[channel].clip.reset();
}

bool SilentBackend::IsPlaying(int channel) const {
  return Valid(channel) && channels_[channel].clock.playing();
}

double SilentBackend::Position(int channel) const {
  return Valid(channel) ? channels_[channel].clock.position() : 0;
}

void SilentBackend::SetVolume(int channel, float volume) {
  if (Valid(channel)) channels_[channel].volume = volume;
}

void SilentBackend::SetPitch(int channel, float pitch) {
  if (Valid(channel)) channels_[channel].clock.SetPitch(pitch);
}

void SilentBackend::Advance(float seconds) {
  for (Channel& c : channels_) {
    c.clock.Advance(seconds);
    // Lets go of the clip once its clock has run out, so clip() turns null when the sound is over.
    // A looping clip keeps its clock playing and stays.
    if (!c.clock.playing()) c.clip.reset();
  }
}

float SilentBackend::volume(int channel) const { return Valid(channel) ? channels_[channel].volume : 0; }
float SilentBackend::pitch(int channel) const {
  return Valid(channel) ? channels_[channel].clock.pitch() : 0;
}
const AudioClip* SilentBackend::clip(int channel) const {
  return Valid(channel) ? channels_[channel].clip.get() : nullptr;
}
int SilentBackend::starts(int channel) const { return Valid(channel) ? channels_[channel].starts : 0; }

}  // namespace halvion

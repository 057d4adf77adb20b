/*
 * Plays a clip on a backend channel that TakeChannel borrows at the first Play and Release returns
 * at destruction. A set system_ means the channel is held; without it Stop does nothing and time()
 * gives 0.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/scene/world.h"

namespace halvion {

bool AudioSource::TakeChannel() {
  if (system_) return true;
  if (destroyed()) return false;
  AudioSystem* system = world().GetSystem<AudioSystem>();
  if (!system) return false;
  system_ = system;
  channel_ = system->backend().AcquireChannel();
  system->Attach(*this);
  return true;
}

void AudioSource::Release() {
  if (!system_) return;
  system_->backend().ReleaseChannel(channel_);
  system_->Detach(*this);
  system_ = nullptr;
  channel_ = -1;
}

void AudioSource::Play() {
  if (!alive() || !isActiveAndEnabled() || !TakeChannel()) return;
  AudioBackend& backend = system_->backend();
  // Set now so the clip starts at the right level instead of waiting for the system's next push.
  backend.SetVolume(channel_, mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f));
  backend.Play(channel_, clip, pitch, loop);
}

void AudioSource::Stop() {
  if (system_) system_->backend().Stop(channel_);
}

bool AudioSource::isPlaying() const { return system_ && system_->backend().IsPlaying(channel_); }

double AudioSource::time() const { return system_ ? system_->backend().Position(channel_) : 0; }

// The channel is kept, so the source can play again once enabled.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Release(); }

}  // namespace halvion

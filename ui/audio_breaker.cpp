/*
 * A marked object is destroyed once its source is missing or silent, unless its destruction is
 * already requested.
 */
#include "ui/audio_breaker.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/world.h"

namespace halvion {

void AudioBreaker::Update() {
  if (!isDestroy || gameObject().destroyRequested()) return;
  AudioSource* source = GetComponent<AudioSource>();
  if (!source || !source->isPlaying()) world().Destroy(&gameObject());
}

}  // namespace halvion

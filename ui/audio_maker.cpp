#include "ui/audio_maker.h"

#include "platform/log.h"
#include "platform/scene/world.h"
#include "ui/audio_breaker.h"

namespace halvion {

Ref<AudioSource> AudioMaker::MakeInstance() {
  GameObject* object = world().Instantiate(audioObject.name, Vector3{0, 0, 0});
  if (!object) return nullptr;
  AudioSource* source = object->GetComponent<AudioSource>();
  if (!source) {
    Log::Warning("AudioMaker on \"" + name() + "\": template \"" + audioObject.name +
                 "\" has no AudioSource on its root");
    world().Destroy(object);
    return nullptr;
  }
  return source;
}

void AudioMaker::Start() {
  if (audioObject.empty()) return;
  AudioInstances.clear();
  for (int i = 0; i < maxPlayingCount; ++i) AudioInstances.push_back(MakeInstance());
  for (const auto& instance : AudioInstances)
    if (instance) initialized = true;
}

void AudioMaker::Play(const std::shared_ptr<const AudioClip>& target) {
  if (!initialized || !target || AudioInstances.empty()) return;
  for (auto& instance : AudioInstances) {
    // A copy that has gone (its scene was left) is made again in its place.
    if (!instance) instance = MakeInstance();
    AudioSource* source = instance.get();
    if (!source || source->isPlaying()) continue;
    source->clip = target;
    source->Play();
    return;
  }
  // Every copy is busy: the oldest fades out of the line and removes itself once it stops.
  if (AudioSource* oldest = AudioInstances.front().get()) {
    oldest->mute = true;
    AudioBreaker* breaker = oldest->GetComponent<AudioBreaker>();
    if (!breaker) breaker = oldest->gameObject().AddComponent<AudioBreaker>();
    breaker->SetDestroy();
  }
  AudioInstances.erase(AudioInstances.begin());
  AudioInstances.push_back(MakeInstance());
  if (AudioSource* fresh = AudioInstances.back().get()) {
    fresh->clip = target;
    fresh->Play();
  }
}

}  // namespace halvion

/*
 * Maps sound numbers to clips and plays them on a fixed set of audio sources. LoadManifest fills
 * the three clip lists, Awake makes the sources, and Update copies the volume settings onto them
 * each frame. Callers reach the manager through Instance and then use the Play and Stop methods.
 */
#include "ui/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_manifest.h"
#include "platform/content/resources.h"
#include "platform/log.h"
#include "platform/scene/world.h"

namespace halvion {

Ref<SoundManager> SoundManager::instance_;

namespace {
template <class List>
bool InRange(const List& list, int index) {
  // An empty list has no valid index, so play calls do nothing until the lists are filled.
  return index >= 0 && static_cast<size_t>(index) < list.size();
}
}  // namespace

SoundManager* SoundManager::Instance() {
  if (SoundManager* known = instance_.get(); known && known->alive()) return known;
  World* world = World::Current();
  SoundManager* found = world ? world->FindObjectOfType<SoundManager>() : nullptr;
  // A failed search stores null, so the next call searches again.
  instance_ = found;
  if (!found) Log::Warning("SoundManager Instance Error");
  return found;
}

void SoundManager::Awake() {
  // A later scene brought its own manager: the one already running stays.
  if (world().FindGameObjectsWithTag(kTag).size() > 1)
    world().Destroy(&gameObject());
  else
    world().DontDestroyOnLoad(&gameObject());
  // BGMsource also serves as the sign that the channels exist: Update and the Play methods return
  // while it is null, and both pools are filled in this same call.
  BGMsource = gameObject().AddComponent<AudioSource>();
  BGMsource->loop = true;
  for (auto& s : SEsources) s = gameObject().AddComponent<AudioSource>();
  for (auto& s : VoiceSources) s = gameObject().AddComponent<AudioSource>();
}

// Writing the settings every frame makes a change reach sounds already playing; a volume set
// directly on a source is overwritten.
void SoundManager::Update() {
  if (!BGMsource) return;
  BGMsource->mute = volume.Mute;
  BGMsource->volume = volume.BGM;
  for (AudioSource* s : SEsources) {
    s->mute = volume.Mute;
    s->volume = volume.SE;
  }
  for (AudioSource* s : VoiceSources) {
    s->mute = volume.Mute;
    s->volume = volume.Voice;
  }
}

void SoundManager::PlayBGM(int index) {
  if (!BGMsource || !InRange(BGM, index)) return;
  // The same music asked for again goes on without starting over.
  if (BGMsource->clip == BGM[index]) return;
  BGMsource->Stop();
  // A number whose clip is null gets this far while music runs, and so ends that music.
  BGMsource->clip = BGM[index];
  BGMsource->Play();
}

void SoundManager::StopBGM() {
  if (!BGMsource) return;
  BGMsource->Stop();
  // Without this, PlayBGM would take the stopped music for the running one and refuse to start it
  // again.
  BGMsource->clip = nullptr;
}

void SoundManager::PlaySE(int index) {
  if (!BGMsource || !InRange(SE, index)) return;
  for (AudioSource* s : SEsources) {
    if (s->isPlaying()) continue;
    s->clip = SE[index];
    // PitchSE may have left another pitch on this channel from an earlier sound.
    s->pitch = 1;
    s->Play();
    return;
  }
}

void SoundManager::PitchSE(int index, float pitch) {
  // The null test matters because an unused channel also has a null clip and would match. Only the
  // first channel holding the clip is changed.
  if (!BGMsource || !InRange(SE, index) || !SE[index]) return;
  for (AudioSource* s : SEsources)
    if (s->clip == SE[index]) {
      s->pitch = pitch;
      return;
    }
}

void SoundManager::StopSE() {
  for (AudioSource* s : SEsources)
    if (s) {
      s->Stop();
      s->clip = nullptr;
    }
}

void SoundManager::PlayVoice(int index) {
  if (!BGMsource || !InRange(Voice, index)) return;
  for (AudioSource* s : VoiceSources) {
    if (s->isPlaying()) continue;
    s->clip = Voice[index];
    s->Play();
    return;
  }
}

void SoundManager::StopVoice() {
  for (AudioSource* s : VoiceSources)
    if (s) {
      s->Stop();
      s->clip = nullptr;
    }
}

void SoundManager::LoadManifest(std::string_view path) {
  Resources* resources = world().resources();
  if (!resources) {
    Log::Warning("no content folder to read the sound manifest \"" + std::string(path) + "\" from");
    return;
  }
  // Read before any list is touched, so a throw leaves the current clips in place.
  SoundManifest manifest = ReadSoundManifest(*resources, path);
  AudioSystem* system = world().GetSystem<AudioSystem>();
  auto load = [&](const std::vector<std::string>& paths,
                  std::vector<std::shared_ptr<const AudioClip>>& clips) {
    // Sized before the system test so that numbers stay valid: three paths give slots 0 to 2, each
    // clip at its path's position, or null.
    clips.assign(paths.size(), nullptr);
    if (!system) return;
    for (size_t i = 0; i < paths.size(); ++i) clips[i] = system->Clip(world(), paths[i]);
  };
  load(manifest.bgm, BGM);
  load(manifest.se, SE);
  load(manifest.voice, Voice);
}

}  // namespace halvion

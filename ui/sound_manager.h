#pragma once
// Plays all music, sound effects and voices of the game by number. One manager lives for the
// whole run: it survives scene changes, and a manager that a later scene brings along removes
// itself. Its object carries the tag "SoundManager" and names the clip manifest:
//   {"type": "SoundManager", "manifest": "sounds/manifest.json"}
// One looping music channel, 16 effect channels and 16 voice channels are made once; a busy
// pool drops a sound rather than growing.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "ui/sound_volume.h"

namespace halvion {

class AudioSource;

class SoundManager : public Component {
 public:
  static constexpr int kEffectChannels = 16;
  static constexpr int kVoiceChannels = 16;
  static constexpr const char* kTag = "SoundManager";

  // The manager; when none is known yet, the first one in the loaded scenes. None: logs
  // "SoundManager Instance Error" and gives null.
  static SoundManager* Instance();

  SoundVolume volume;
  AudioSource* BGMsource = nullptr;
  std::array<AudioSource*, kEffectChannels> SEsources{};
  std::array<AudioSource*, kVoiceChannels> VoiceSources{};
  // The numbered clips; null where a number has none.
  std::vector<std::shared_ptr<const AudioClip>> BGM;
  std::vector<std::shared_ptr<const AudioClip>> SE;
  std::vector<std::shared_ptr<const AudioClip>> Voice;

  // Numbers outside a list do nothing.
  void PlayBGM(int index);
  void StopBGM();
  void PlaySE(int index);
  void PitchSE(int index, float pitch);
  void StopSE();
  void PlayVoice(int index);
  void StopVoice();

  // Fills BGM, SE and Voice from a manifest under the content folder (clips are read through
  // the world's AudioSystem; without one the lists keep their numbers but hold no clips).
  // Throws ContentError when the manifest is broken.
  void LoadManifest(std::string_view path);

  void Awake() override;
  void Update() override;

 private:
  static Ref<SoundManager> instance_;
};

}  // namespace halvion

/*
 * Moves the player's settings between the preference store, a plain ScreenSettings value and the
 * running game. Read and Write only touch the store; ApplySettings is the separate step that makes
 * a value take effect.
 */
#include "screens/settings.h"

#include "platform/prefs/preference_store.h"
#include "platform/scene/world.h"
#include "platform/system/system.h"
#include "ui/sound_manager.h"

namespace halvion {
namespace {
bool commandLineLanguage = false;

int ReadVolume(const PreferenceStore& store, std::string_view key) {
  if (!store.HoldsInt(key)) return ScreenSettings::kMaxVolume;
  int v = store.GetInt(key);
  // An out-of-range value is replaced, not clamped: both 12 and -3 read as 10.
  return v >= 0 && v <= ScreenSettings::kMaxVolume ? v : ScreenSettings::kMaxVolume;
}
}  // namespace

ScreenSettings ScreenSettings::Read(const PreferenceStore& store) {
  ScreenSettings s;
  s.music = ReadVolume(store, kMusicKey);
  s.effects = ReadVolume(store, kEffectKey);
  if (store.HoldsInt(kLanguageKey)) {
    int l = store.GetInt(kLanguageKey);
    // The range test must precede the cast, or a stray number would become a Language with no
    // enumerator.
    if (l >= 0 && l <= 2) s.language = static_cast<Language>(l);
  }
  return s;
}

void ScreenSettings::Write(PreferenceStore& store) const {
  store.SetInt(kMusicKey, music);
  store.SetInt(kEffectKey, effects);
  store.SetInt(kLanguageKey, static_cast<int>(language));
}

std::string_view ScreenSettings::LanguageCode() const {
  switch (language) {
    case Language::Japanese:
      return "ja";
    case Language::English:
      return "en";
    case Language::System:
      break;
  }
  return "";
}

void ApplySettings(const ScreenSettings& s) {
  // Done before the world checks below, so the language applies even when there is no world or
  // sound manager.
  if (!commandLineLanguage) System::SetLanguageOverride(s.LanguageCode());
  // Instance() logs when there is none; look quietly first.
  if (!World::Current()) return;
  if (!World::Current()->FindObjectOfType<SoundManager>(true)) return;
  if (SoundManager* sound = SoundManager::Instance()) {
    // The cast keeps this from being an integer division: 7 becomes 0.7, where 7 / 10 would give
    // 0.
    sound->volume.BGM = s.music / static_cast<float>(ScreenSettings::kMaxVolume);
    // Voices are effects to the player.
    sound->volume.SE = sound->volume.Voice = s.effects / static_cast<float>(ScreenSettings::kMaxVolume);
  }
}

void KeepCommandLineLanguage(bool keep) { commandLineLanguage = keep; }

}  // namespace halvion

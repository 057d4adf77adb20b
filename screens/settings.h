#pragma once
// The player's settings: music volume, effect volume and language. They live in the store
// under keys of their own, apart from the record's, and apply at once. A missing or odd value
// reads as the default (full volume, the system's language).
#include <string_view>

namespace halvion {
class PreferenceStore;

struct ScreenSettings {
  enum class Language { System = 0, Japanese = 1, English = 2 };
  static constexpr int kMaxVolume = 10;  // volumes in tenths
  static constexpr std::string_view kMusicKey = "settingsMusicVolume";
  static constexpr std::string_view kEffectKey = "settingsEffectVolume";
  static constexpr std::string_view kLanguageKey = "settingsLanguage";

  int music = kMaxVolume;
  int effects = kMaxVolume;
  Language language = Language::System;

  static ScreenSettings Read(const PreferenceStore& store);
  void Write(PreferenceStore& store) const;
  // The language code the system override takes ("" for the system's own).
  std::string_view LanguageCode() const;
  bool operator==(const ScreenSettings&) const = default;
};

// Hands the volumes to the sound manager (when there is one) and, unless the command line
// fixed the language for this run, the language to the text picker.
void ApplySettings(const ScreenSettings& s);
// The command line chose the language: stored settings leave it alone for the run.
void KeepCommandLineLanguage(bool keep);

}  // namespace halvion

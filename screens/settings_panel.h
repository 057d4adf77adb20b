#pragma once
// The settings panel the title's gear opens: music volume, effect volume and language, each
// applied and stored the moment it changes. The panel object carries the picture; its children
// "MusicCaption", "EffectCaption", "LanguageCaption", "MusicValue", "EffectValue" and
// "LanguageValue" carry the texts.
#include <string>

#include "platform/scene/component.h"
#include "screens/settings.h"

namespace halvion {

class settingsPanel : public Component {
 public:
  std::string MusicDownTexture = "screens/musicDown";
  std::string MusicUpTexture = "screens/musicUp";
  std::string EffectDownTexture = "screens/effectDown";
  std::string EffectUpTexture = "screens/effectUp";
  std::string LanguageTexture = "screens/language";
  std::string CloseTexture = "screens/close";

  bool open() const { return open_; }
  const ScreenSettings& settings() const { return settings_; }
  void Open();
  void Close();

  void Awake() override;
  void Update() override;

 private:
  void Change(const ScreenSettings& next);
  void ShowTexts();
  void Show(bool shown);

  bool open_ = false;
  ScreenSettings settings_;
};

}  // namespace halvion

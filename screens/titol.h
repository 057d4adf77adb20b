#pragma once
// The title screen: sets the screen scale every button uses, notices a game pad, plays the
// title music and offers start (to the laboratory), the community, the maker's link and the
// settings gear. Escape or the device's back key quits from here.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {
class settingsPanel;

class titol : public Component {
 public:
  bool uiFlag = false;     // buttons are drawn once the start-up routine is through
  Ref<GameObject> onegai;  // the request panel, shown only to players who have not played
  std::string PushTexture = "screens/titleStart";
  std::string ChatTexture = "screens/chat";
  std::string WebTexture = "screens/web";
  std::string GearTexture = "screens/gear";
  float selfPlayTime = 0;  // seconds the buttons have been up (self-play presses start)

  // The button layer's pixels-per-unit from the screen size; the results screen runs it too.
  static void Setup();
  // The scale alone, without touching the resolution.
  static void ScaleButtons();

  void Start() override;
  void Update() override;

 private:
  Routine StartUp();
  void PressStart();
  void OpenCommunity();
};

}  // namespace halvion

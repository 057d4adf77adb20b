#pragma once
// A switch on the fade camera's object: switching it on uncovers the screen over `time`
// seconds, switching it off covers it. When a fade it started ends, the scene's object tagged
// "GameController" hears FadeFinished (when one of its components listens).
//   FadeSwitch::SetIsFadeIn(false);  // cover
//   FadeSwitch::SetFadeTime(2);
#include "platform/scene/component.h"

namespace halvion {

// A component that wants to know when a switched fade has ended.
class FadeFinishedHandler {
 public:
  virtual ~FadeFinishedHandler() = default;
  virtual void FadeFinished() = 0;
};

class FadeSwitch : public Component {
 public:
  float time = 1;

  // The switch of the fade camera (added to it when missing); null without a fade camera.
  static FadeSwitch* Get();
  static bool IsFadeIn();
  static void SetIsFadeIn(bool on);
  static float FadeTime();
  static void SetFadeTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Run(bool uncover);
};

}  // namespace halvion

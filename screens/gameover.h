#pragma once
// The game-over screen: one hint, chosen by the number of defeats, and the way back to the hangar.
#include <array>
#include <string>

#include "platform/scene/component.h"

namespace halvion {

class gameover : public Component {
 public:
  bool uiFlag = false;  // the hint is up; no button before that
  std::string PushTexture = "screens/retry";
  std::string WebTexture = "screens/webBig";
  int hint = -1;  // the hint shown, -1 before it is
  float selfPlayTime = 0;

  // The hint lines in both languages.
  static const std::array<std::string, 8>& info();
  static const std::array<std::string, 8>& infoEn();

  void Start() override;
  void Update() override;

 private:
  Routine Hint();
};

}  // namespace halvion

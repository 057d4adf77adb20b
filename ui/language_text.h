#pragma once
// Sets its object's text in the player's language, and again as soon as the language changes:
//   {"type": "LanguageText", "ja": "あなたのターン", "en": "YOUR TURN"}
#include <string>

#include "platform/scene/component.h"

namespace halvion {

class LanguageText : public Component {
 public:
  std::string ja, en;
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  int shown_ = -1;  // 1 Japanese, 0 English, -1 not yet set
};

}  // namespace halvion

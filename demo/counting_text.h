#pragma once
// Showcase: a value tween that counts the number shown by the object's TextMesh, like the
// results screen counting gold ("12,345" with grouped thousands).
#include <string>

#include "platform/scene/component.h"

namespace halvion {

class CountingText : public Component {
 public:
  float from = 0;
  float to = 12345;
  float time = 2;
  std::string easetype = "easeInOutQuad";
  std::string looptype = "pingPong";  // "none", "loop" or "pingPong"
  std::string prefix;
  std::string suffix;

  void Start() override;
};

}  // namespace halvion

#pragma once
// On a screen taller than maxHeight pixels, asks for a frame scaled down to that height.
#include "platform/scene/component.h"

namespace halvion {

// The orthographic size that fits the 9.6 × 5.44 unit layout on a width × height screen:
// 2.72 (5.44 units of height) unless the screen is narrower than 960:544.
float FittedOrthographicSize(int width, int height);

struct Resolution {
  int width = 0, height = 0;
  bool changed = false;  // differs from the screen's size
};
// The size ScreenScale asks for on a screen of this size.
Resolution ScaledResolution(int screenWidth, int screenHeight, int maxHeight);

class ScreenScale : public Component {
 public:
  int maxHeight = 1024;
  void Start() override;
};

}  // namespace halvion

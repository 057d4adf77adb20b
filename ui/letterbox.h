#pragma once
// Fitting the game's frame to the screen.
//   fullscreen (on a camera): asks for the 960 × 544 frame and letterboxes the camera to the
//     shape 960:554 — bars above and below on a taller screen, left and right on a wider one.
//   ScreenScale: on a screen taller than maxHeight pixels asks for a frame scaled down to it.
#include "platform/render/camera.h"
#include "platform/scene/component.h"

namespace halvion {

// Height over width of the picture the game is laid out for.
inline constexpr float kLetterboxAspect = 0.57708335f;  // 554 / 960

// The camera viewport that shows kLetterboxAspect centred on a screen of this size.
ViewportRect LetterboxViewport(int screenWidth, int screenHeight);

struct Resolution {
  int width = 0, height = 0;
  bool changed = false;  // differs from the screen's size
};
// The size ScreenScale asks for on a screen of this size.
Resolution ScaledResolution(int screenWidth, int screenHeight, int maxHeight);

class fullscreen : public Component {
 public:
  void Awake() override;
};

class ScreenScale : public Component {
 public:
  int maxHeight = 1024;
  void Start() override;
};

}  // namespace halvion

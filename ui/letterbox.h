#pragma once
// Letterboxing: `fullscreen` (on a camera) asks for the 960 × 544 frame and fits the camera's
// viewport to the shape 960:554 — bars above and below on a taller screen, left and right on
// a wider one.
#include "platform/render/camera.h"
#include "platform/scene/component.h"

namespace halvion {

// Height over width of the picture the game is laid out for.
inline constexpr float kLetterboxAspect = 0.57708335f;  // 554 / 960

// The camera viewport that shows kLetterboxAspect centred on a screen of this size.
ViewportRect LetterboxViewport(int screenWidth, int screenHeight);

class fullscreen : public Component {
 public:
  void Awake() override;
};

}  // namespace halvion

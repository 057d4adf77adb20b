#include "ui/letterbox.h"

#include "platform/render/screen.h"
#include "platform/scene/world.h"

namespace halvion {

ViewportRect LetterboxViewport(int screenWidth, int screenHeight) {
  const float a = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  const float a0 = kLetterboxAspect;
  if (a >= a0) return {0, (1 - a0 / a) / 2, 1, a0 / a};
  return {(1 - a / a0) / 2, 0, a / a0, 1};
}

void fullscreen::Awake() {
  // The shape is that of the screen as it is; the frame size asked for follows later.
  const ViewportRect view = LetterboxViewport(Screen::width(), Screen::height());
  Screen::SetResolution(960, 544, Screen::fullScreen());
  if (Camera* camera = GetComponent<Camera>()) camera->rect = view;
  world().Destroy(this);
}

}  // namespace halvion

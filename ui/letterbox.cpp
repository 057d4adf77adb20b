#include "ui/letterbox.h"

#include <algorithm>

#include "platform/render/screen.h"
#include "platform/scene/world.h"

namespace halvion {

ViewportRect LetterboxViewport(int screenWidth, int screenHeight) {
  const float a = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  const float a0 = kLetterboxAspect;
  if (a >= a0) return {0, (1 - a0 / a) / 2, 1, a0 / a};
  return {(1 - a / a0) / 2, 0, a / a0, 1};
}

Resolution ScaledResolution(int screenWidth, int screenHeight, int maxHeight) {
  const float m = std::min(static_cast<float>(maxHeight) / static_cast<float>(screenHeight), 1.0f);
  const int height = static_cast<int>(m * static_cast<float>(screenHeight));
  return {static_cast<int>(m * static_cast<float>(screenWidth)), height, height != screenHeight};
}

void fullscreen::Awake() {
  // The shape is that of the screen as it is; the frame size asked for follows later.
  const ViewportRect view = LetterboxViewport(Screen::width(), Screen::height());
  Screen::SetResolution(960, 544, Screen::fullScreen());
  if (Camera* camera = GetComponent<Camera>()) camera->rect = view;
  world().Destroy(this);
}

void ScreenScale::Start() {
  const Resolution r = ScaledResolution(Screen::width(), Screen::height(), maxHeight);
  // The preferred refresh rate of 15 has no meaning for a drawn frame; only the size is asked for.
  if (r.changed) Screen::SetResolution(r.width, r.height, true);
}

}  // namespace halvion

#include "ui/screen_scale.h"

#include <algorithm>

#include "platform/render/screen.h"

namespace halvion {

float FittedOrthographicSize(int width, int height) {
  if (width <= 0 || height <= 0) return 2.72f;
  // 4.85: the layout's half width and a sliver, so an edge button's rim stays on a tablet.
  return std::max(2.72f, 4.85f * static_cast<float>(height) / static_cast<float>(width));
}

Resolution ScaledResolution(int screenWidth, int screenHeight, int maxHeight) {
  const float m = std::min(static_cast<float>(maxHeight) / static_cast<float>(screenHeight), 1.0f);
  const int height = static_cast<int>(m * static_cast<float>(screenHeight));
  return {static_cast<int>(m * static_cast<float>(screenWidth)), height, height != screenHeight};
}

void ScreenScale::Start() {
  const Resolution r = ScaledResolution(Screen::width(), Screen::height(), maxHeight);
  // The preferred refresh rate of 15 has no meaning for a drawn frame; only the size is asked for.
  if (r.changed) Screen::SetResolution(r.width, r.height, true);
}

}  // namespace halvion

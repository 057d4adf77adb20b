#include "ui/screen_scale.h"

#include <algorithm>

#include "platform/render/screen.h"

namespace halvion {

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

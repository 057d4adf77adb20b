#include "screens/screen_fit.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "screens/titol.h"

namespace halvion {

float FittedOrthographicSize(int width, int height) {
  if (width <= 0 || height <= 0) return 2.72f;
  // 4.85: the layout's half width and a sliver, so an edge button's rim stays on a tablet.
  return std::max(2.72f, 4.85f * static_cast<float>(height) / static_cast<float>(width));
}

void screenFit::Fit() {
  titol::ScaleButtons();  // also after a window resize, and in scenes opened directly
  const float size = FittedOrthographicSize(Screen::width(), Screen::height());
  for (Camera* c : world().FindObjectsOfType<Camera>())
    if (!c->gameObject().persistent()) c->orthographicSize = size;
}

}  // namespace halvion

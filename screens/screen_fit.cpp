#include "screens/screen_fit.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "screens/titol.h"

namespace halvion {

void screenFit::Fit() {
  titol::ScaleButtons();  // also after a window resize, and in scenes opened directly
  const float size = FittedOrthographicSize(Screen::width(), Screen::height());
  for (Camera* c : world().FindObjectsOfType<Camera>())
    if (!c->gameObject().persistent()) c->orthographicSize = size;
}

}  // namespace halvion

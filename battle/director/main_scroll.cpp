// The stage's scroll: its speed, held back by whoever sets it (a cannon pushing forward, a
// scroll stop while enemies remain) and otherwise coming back to full; and the corner of the
// camera's view the scrolling backgrounds wrap around.
#include <algorithm>

#include "battle/director/main.h"
#include "platform/render/camera.h"
#include "platform/scene/time.h"

namespace halvion {

namespace {
constexpr float kScrollRecover = 0.25f;  // speed regained per second once nothing holds it
}

void main::SetScrollSpeed(float speed) {
  scrollSpeed = std::clamp(speed, 0.0f, 1.0f);
  scrollHeld = true;
}

void main::UpdateScroll() {
  if (Camera* cam = mainCamera.get()) minWorldPoint = cam->ViewportToWorldPoint({0, 0, 0}).xy();
  if (ismenu) return;
  if (!scrollHeld) scrollSpeed = std::min(1.0f, scrollSpeed + kScrollRecover * Time::deltaTime());
  scrollHeld = false;
}

}  // namespace halvion

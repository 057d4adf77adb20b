#include "screens/carousel_rules.h"

#include <algorithm>

namespace halvion::carousel {

int CenteredSlot(float scroll) { return static_cast<int>((scroll + kPickOffset) / kSpace); }

void Frame(State& s, const FrameInput& in, int slots) {
  s.WasTouch = s.IsTouch;
  s.IsTouch = in.touchHeld;
  if (s.IsTouch) {
    if (!s.WasTouch) {
      s.ScrollPoint = in.pointerX;
      s.AddScroll = 0;
    }
    s.AddScroll = (in.pointerX - s.ScrollPoint) * in.dragScale;
    s.ScrollPoint = in.pointerX;
  } else if (s.AddScroll > -kSnapSpeed && s.AddScroll < kSnapSpeed) {
    int n = CenteredSlot(s.Scroll);
    s.AddScroll = (kSpace * n - s.Scroll) / kSnapDivisor;
  }
  if (in.axis != 0) s.AddScroll = in.axis * kAxisSpeed;
  s.Scroll += s.AddScroll * in.dt * kScrollFactor;
  s.Scroll = std::clamp(s.Scroll, 0.0f, kSpace * std::max(slots - 1, 0));
}

}  // namespace halvion::carousel

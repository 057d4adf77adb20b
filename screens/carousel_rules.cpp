/*
 * Advances the carousel by one frame of input. Drag, snap and axis each set the velocity
 * AddScroll, and the axis, handled last, overrides the others. One shared step then turns it into
 * movement; kScrollFactor is negative, so a negative velocity raises Scroll.
 */
#include "screens/carousel_rules.h"

#include <algorithm>
#include <cmath>

namespace halvion::carousel {

// Scroll 127 gives 319 / 320 = slot 0, and 128 gives slot 1.
int CenteredSlot(float scroll) { return static_cast<int>((scroll + kPickOffset) / kSpace); }

void Place(State& s, float scroll) {
  const State fresh{};
  s = fresh;
  s.Scroll = scroll;
}

void Frame(State& s, const FrameInput& in, int slots) {
  const int last = std::max(slots - 1, 0);
  s.WasTouch = s.IsTouch;
  s.IsTouch = in.touchHeld;
  int target = -1;
  if (s.IsTouch) {
    if (!s.WasTouch) {
      s.ScrollPoint = in.pointerX;
      s.AddScroll = 0;
    }
    s.AddScroll = (in.pointerX - s.ScrollPoint) * in.dragScale;
    s.ScrollPoint = in.pointerX;
    s.snapping = false;
    s.step = 0;
  } else if (s.snapping || (s.AddScroll > -kSnapSpeed && s.AddScroll < kSnapSpeed)) {
    // Kept set because the snap's own velocity can exceed kSnapSpeed: a gap of 128 gives −32.
    s.snapping = true;
    target = CenteredSlot(s.Scroll);
    // An arrow press moves on at least one slot from where it began.
    if (s.step > 0) target = std::max(target, s.stepFrom + 1);
    if (s.step < 0) target = std::min(target, s.stepFrom - 1);
    target = std::clamp(target, 0, last);
    s.AddScroll = (kSpace * target - s.Scroll) / kSnapDivisor;
  }
  if (in.axis != 0) {
    if (s.lastAxis == 0) {
      s.stepFrom = std::clamp(CenteredSlot(s.Scroll), 0, last);
      s.step = in.axis > 0 ? 1 : -1;
    }
    s.AddScroll = in.axis * kAxisSpeed;
    s.snapping = false;
    target = -1;
  }
  s.lastAxis = in.axis;
  float move = s.AddScroll * in.dt * kScrollFactor;
  if (target >= 0) {
    const float gap = kSpace * target - s.Scroll;
    // Beyond 0.08 s a frame the step, gap × 12.5 × dt, would pass the slot.
    if (std::fabs(move) > std::fabs(gap)) move = gap;
  }
  s.Scroll = std::clamp(s.Scroll + move, 0.0f, kSpace * last);
}

}  // namespace halvion::carousel

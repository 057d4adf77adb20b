#pragma once
// The carousel's input as the hangar and the move select read it: the held pointer, its x, the
// horizontal axis and the frame time.
#include "screens/carousel_rules.h"

namespace halvion::carousel {
// dragScale: drag pixels to velocity (FrameInput::dragScale).
FrameInput ReadInput(float dragScale = 1);
}  // namespace halvion::carousel

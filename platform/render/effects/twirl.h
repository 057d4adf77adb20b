#pragma once
// Twirl: the picture inside an ellipse around a centre turns about that centre, fully at the
// centre and less towards the rim: a pixel at normalised distance d (1 on the rim) turns by
// angle × (1 − d). Outside the ellipse nothing changes.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace halvion::effects {

struct TwirlSettings {
  // Viewport point: (0, 0) bottom-left, (1, 1) top-right of the area.
  Vector2 center{0.5f, 0.5f};
  // Degrees; positive turns counter-clockwise on screen.
  float angle = 50;
  // Half-axes of the ellipse, in viewport widths and heights.
  Vector2 radius{0.3f, 0.3f};
};

struct TwirlScratch {
  std::vector<uint8_t> copy;    // the untouched area, sampled from
  std::vector<float> rotation;  // cos / sin pairs by distance step
  float rotationAngle = 0;      // the angle `rotation` was made for
};

void Twirl(SDL_Surface* frame, const SDL_Rect& area, const TwirlSettings& settings, TwirlScratch& scratch);

}  // namespace halvion::effects

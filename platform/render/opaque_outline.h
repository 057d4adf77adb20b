#pragma once
// Where a region of a picture has any pixel that shows: an octagon (eight half-planes in
// texture pixels) holding the square of every texel whose alpha is above 0. A blit narrows
// each frame row to it, so the clear margins and corners of a picture are never read.
#include <SDL.h>

#include <array>

namespace halvion {

struct OpaqueOutline {
  // a·u + b·v ≤ c, with u, v in texture pixels (u right, v down).
  struct Side {
    double a = 0, b = 0, c = 0;
  };
  bool empty = true;  // no texel of the region shows
  // The box of the showing texels, and the four slanted sides cutting its corners.
  double uLo = 0, uHi = 0, vLo = 0, vHi = 0;
  std::array<Side, 4> slanted{};

  // The outline of `region` of `picture` (RGBA32), the region kept inside the picture.
  static OpaqueOutline Of(const SDL_Surface* picture, SDL_Rect region);
};

}  // namespace halvion

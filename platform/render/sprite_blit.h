#pragma once
// Draws a picture region straight into an RGBA32 frame under any affine placement (turned,
// mirrored, scaled, skewed): every frame pixel whose centre lies inside the placed picture is
// mapped back into the texture (16.16 fixed point, nearest texel), tinted and blended over the
// frame the way SDL's blend mode does (colour times alpha over the rest; alpha adds up).
#include <SDL.h>

#include <cstdint>

#include "platform/math.h"
#include "platform/render/opaque_outline.h"

namespace halvion {

// Colour and alpha the texels are multiplied by (255: unchanged).
struct BlitTint {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool plain() const { return (r & g & b & a) == 255; }
};

// The picture's placement: three corners in frame pixels (the picture's bottom-left,
// bottom-right and top-left) and the texture positions, in texture pixels, shown there.
// The fourth corner closes the parallelogram.
struct BlitPlacement {
  Vector2 origin, alongU, alongV;  // frame: bottom-left, bottom-right, top-left
  Vector2 texOrigin, texAlongU, texAlongV;
  // Above 0: the picture is first resized to this many cells a side, each showing the texel
  // under its centre, and the cells are then placed (how SDL turns a resized copy).
  int gridWidth = 0, gridHeight = 0;
  // Added to texture positions, in cells, before a cell is picked (SDL's rotator picks
  // half a cell off the true position).
  Vector2 cellOffset{0, 0};
};

// Draws `texture` (RGBA32) into `target` (RGBA32) inside `clip`. False, with nothing drawn,
// when the placement has no area, or the texture is too large or shrunk too far (over 2,048
// texels a pixel) for the fixed-point mapping. `outline`, when given, must hold every showing
// texel of the region the placement shows: frame rows are cut to it.
bool BlitPicture(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* texture,
                 const BlitPlacement& placement, BlitTint tint, const OpaqueOutline* outline = nullptr);

}  // namespace halvion

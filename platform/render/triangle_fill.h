#pragma once
// Fills a triangle of an RGBA32 frame with colours interpolated between its corners (as SDL
// fills untextured triangles), blended like a picture. A pixel is filled when its centre lies
// inside; a pixel centre on an edge two triangles share is filled by exactly one of them.
#include <SDL.h>

#include "platform/math.h"
#include "platform/render/sprite_blit.h"

namespace halvion {

struct FillCorner {
  Vector2 at;  // frame pixels
  BlitTint colour;
};

void FillTriangle(SDL_Surface* target, const SDL_Rect& clip, const FillCorner corners[3]);

}  // namespace halvion

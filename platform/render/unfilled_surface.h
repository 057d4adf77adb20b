#pragma once
// An RGBA32 surface whose pixels are left as they come from the allocator, for a caller that
// writes every pixel straight away (SDL clears each new surface to zero first, which for a
// whole frame or a large sheet read from disk is a pass over every byte for nothing).
#include <SDL.h>

namespace halvion {

// Rows are width * 4 bytes, one after another. Freed with SDL_FreeSurface as any surface.
// Null when the size is not positive or memory runs out (SDL_GetError says why).
SDL_Surface* CreateUnfilledSurface(int width, int height);

}  // namespace halvion

/*
 * Allocates a pixel block and wraps it in an SDL surface, which then takes over the block.
 */
#include "platform/render/unfilled_surface.h"

#include <cstdint>
#include <limits>

namespace halvion {

SDL_Surface* CreateUnfilledSurface(int width, int height) {
  if (width <= 0 || height <= 0) {
    SDL_SetError("no surface of %d x %d pixels", width, height);
    return nullptr;
  }
  const int64_t pitch = static_cast<int64_t>(width) * 4;
  const int64_t bytes = pitch * height;
  // SDL takes the pitch as an int, so larger values must stop here: 32768 x 16384 needs 2147483648
  // bytes, one past the limit.
  if (pitch > std::numeric_limits<int>::max() || bytes > std::numeric_limits<int>::max()) {
    SDL_SetError("no surface of %d x %d pixels", width, height);
    return nullptr;
  }
  void* pixels = SDL_malloc(static_cast<size_t>(bytes));
  if (!pixels) {
    SDL_OutOfMemory();
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, static_cast<int>(pitch),
                                                      SDL_PIXELFORMAT_RGBA32);
  // No surface took the block, so it is still this function's to free.
  if (!s) {
    SDL_free(pixels);
    return nullptr;
  }
  // The surface owns its pixels now: SDL_FreeSurface frees them with SDL_free.
  s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
  return s;
}

}  // namespace halvion

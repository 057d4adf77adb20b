/*
 * Builds a clipped view of a surface and holds its lock, where one is needed, until the view is
 * destroyed. pixels_ is set last, so an early return leaves the view invalid.
 */
#include "platform/render/effects/pixel_area.h"

namespace halvion::effects {

PixelArea::PixelArea(SDL_Surface* surface, const SDL_Rect& area) {
  if (!IsRgba32(surface)) return;
  SDL_Rect whole{0, 0, surface->w, surface->h};
  if (!SDL_IntersectRect(&area, &whole, &rect_)) {
    rect_ = {0, 0, 0, 0};
    return;
  }
  if (SDL_MUSTLOCK(surface)) {
    if (SDL_LockSurface(surface) != 0) return;
    locked_ = true;
  }
  surface_ = surface;
  pitch_ = surface->pitch;
  // With pitch 400, an area at x 10, y 2 starts at byte 2 × 400 + 10 × 4 = 840.
  pixels_ = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(rect_.y) * pitch_ + rect_.x * 4;
}

PixelArea::PixelArea(SDL_Surface* surface)
    : PixelArea(surface, SDL_Rect{0, 0, surface ? surface->w : 0, surface ? surface->h : 0}) {}

PixelArea::~PixelArea() {
  if (locked_) SDL_UnlockSurface(surface_);
}

}  // namespace halvion::effects

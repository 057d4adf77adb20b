#pragma once
// Direct access to the RGBA32 pixels of one rectangle of a surface, for the effect passes.
// Bytes of a pixel are R, G, B, A in memory (SDL_PIXELFORMAT_RGBA32 on every byte order).
#include <SDL.h>

#include <cstdint>

namespace halvion::effects {

class PixelArea {
 public:
  // Locks the surface when it needs it and clips `area` to it. A surface of another format
  // or an empty area gives an invalid view: passes then leave the picture alone.
  PixelArea(SDL_Surface* surface, const SDL_Rect& area);
  // The whole surface.
  explicit PixelArea(SDL_Surface* surface);
  ~PixelArea();
  PixelArea(const PixelArea&) = delete;
  PixelArea& operator=(const PixelArea&) = delete;

  bool valid() const { return pixels_ != nullptr; }
  int width() const { return rect_.w; }
  int height() const { return rect_.h; }
  // The clipped rectangle in surface pixels.
  const SDL_Rect& rect() const { return rect_; }
  // First byte of row y of the area (0 = the area's top row).
  uint8_t* row(int y) const { return pixels_ + static_cast<ptrdiff_t>(y) * pitch_; }
  int pitch() const { return pitch_; }

 private:
  SDL_Surface* surface_ = nullptr;
  bool locked_ = false;
  uint8_t* pixels_ = nullptr;
  int pitch_ = 0;
  SDL_Rect rect_{0, 0, 0, 0};
};

inline bool IsRgba32(const SDL_Surface* surface) {
  return surface && surface->format && surface->format->format == SDL_PIXELFORMAT_RGBA32;
}

}  // namespace halvion::effects

/*
 * Builds, paints and compares small SDL surfaces by writing their memory directly. Pixel and
 * SetPixel check neither bounds nor format, so x and y must lie inside the surface and its pixels
 * must be four bytes wide, as MakeSurface and Copy make them.
 */
#pragma once
// Small RGBA32 surfaces for the effect pass tests.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace halvion::testing {

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;
using Rgba = std::array<uint8_t, 4>;

inline Surface MakeSurface(int w, int h, Rgba fill = {0, 0, 0, 255}) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are found by pitch, which may be larger than w * 4: with a pitch of 164, pixel (2, 1)
      // starts at byte 172.
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      for (int c = 0; c < 4; ++c) p[c] = fill[c];
    }
  return s;
}

inline Rgba Pixel(const SDL_Surface* s, int x, int y) {
  auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

inline void SetPixel(SDL_Surface* s, int x, int y, Rgba v) {
  auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  for (int c = 0; c < 4; ++c) p[c] = v[c];
}

// Fills every pixel from a function of its position.
inline void Paint(SDL_Surface* s, const std::function<Rgba(int x, int y)>& colour) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) SetPixel(s, x, y, colour(x, y));
}

// The cast only satisfies SDL's non-const parameter. The result has its own pixels, so later
// changes to s do not reach it.
inline Surface Copy(const SDL_Surface* s) {
  return Surface(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(s), SDL_PIXELFORMAT_RGBA32, 0));
}

// True when both surfaces hold the same pixels.
inline bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x)
      if (Pixel(a, x, y) != Pixel(b, x, y)) return false;
  return true;
}

inline SDL_Rect Whole(const SDL_Surface* s) { return {0, 0, s->w, s->h}; }

}  // namespace halvion::testing

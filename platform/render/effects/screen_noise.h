#pragma once
// Screen noise (the player is hit): grey grain over every pixel and flickering scan lines.
// The picture depends only on the settings and `seed`; the effect component draws the seed
// from halvion::Random each frame, so the same game seed gives the same noise.
#include <SDL.h>

#include <cstdint>

namespace halvion::effects {

struct NoiseSettings {
  // 0..1: at 1 each pixel's brightness moves by up to ±96 of 255.
  float grain = 0.3f;
  // 0..1: how much every other row darkens; the rows and the depth change every frame.
  float scanlines = 0.2f;
};

// Largest brightness change of the grain at grain = 1.
inline constexpr int kGrainRange = 96;

void ScreenNoise(SDL_Surface* frame, const SDL_Rect& area, const NoiseSettings& settings, uint64_t seed);

}  // namespace halvion::effects

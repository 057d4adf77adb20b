#include "platform/render/effects/screen_noise.h"

#include <algorithm>
#include <cmath>

#include "platform/math.h"
#include "platform/render/effects/pixel_area.h"

namespace halvion::effects {
namespace {

// splitmix64: a small, fast generator for the per-pixel draws of one frame. Seeded from
// halvion::Random by the caller, so it adds no second source of randomness to the game.
struct FrameBits {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
};

inline uint8_t Saturate(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

void ScreenNoise(SDL_Surface* frame, const SDL_Rect& area, const NoiseSettings& settings, uint64_t seed) {
  const float grain = Mathf::Clamp01(settings.grain);
  const float scanlines = Mathf::Clamp01(settings.scanlines);
  if (grain <= 0 && scanlines <= 0) return;
  PixelArea view(frame, area);
  if (!view.valid()) return;

  FrameBits bits{seed};
  // This frame's scan lines: even or odd rows, darkened by 50–100 % of the setting (the flicker).
  const uint64_t frameDraw = bits.Next();
  const int darkParity = static_cast<int>(frameDraw & 1);
  const float depth = scanlines * (0.5f + 0.5f * static_cast<float>((frameDraw >> 8) & 0xFF) / 255.0f);
  const int keep = static_cast<int>(std::lround(256.0f * (1.0f - 0.6f * depth)));  // row gain × 256
  // Grain step per unit of a signed random byte, × 256.
  const int grainScale = static_cast<int>(std::lround(grain * kGrainRange * 2.0f));

  const int w = view.width();
  for (int y = 0; y < view.height(); ++y) {
    uint8_t* p = view.row(y);
    const int gain = ((y + view.rect().y) & 1) == darkParity ? keep : 256;
    uint64_t draws = 0;
    for (int x = 0; x < w; ++x, p += 4) {
      if ((x & 7) == 0) draws = bits.Next();
      const int offset = grainScale ? ((static_cast<int>(draws & 0xFF) - 128) * grainScale) / 256 : 0;
      draws >>= 8;
      for (int c = 0; c < 3; ++c) p[c] = Saturate(((p[c] * gain) >> 8) + offset);
    }
  }
}

}  // namespace halvion::effects

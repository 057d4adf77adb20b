#include "platform/render/effects/twirl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/effects/pixel_area.h"
#include "platform/render/effects/pixel_lanes.h"

namespace halvion::effects {
namespace {

// Turn angles are looked up by distance in this many steps from centre to rim.
constexpr int kDistanceSteps = 1024;

// Positions are shifted by this much before truncating, so truncation floors them (std::floor
// is a library call on plain x86-64).
constexpr int kFloorShift = 1 << 14;

// Bilinear sample of an RGBA buffer at a position in pixel-index units (clamped at the edges).
inline void Sample(const uint8_t* pixels, int width, int height, float x, float y, uint8_t* out) {
  const int fx = static_cast<int>((x + kFloorShift) * 256.0f) - kFloorShift * 256;
  const int fy = static_cast<int>((y + kFloorShift) * 256.0f) - kFloorShift * 256;
  int x0 = fx >> 8, y0 = fy >> 8;
  int wx = fx & 255, wy = fy & 255;
  if (x0 < 0) x0 = 0, wx = 0;
  if (x0 >= width - 1) x0 = width - 1, wx = 0;
  if (y0 < 0) y0 = 0, wy = 0;
  if (y0 >= height - 1) y0 = height - 1, wy = 0;
  const size_t row = static_cast<size_t>(width) * 4;
  const uint8_t* a = pixels + y0 * row + x0 * 4;
  const uint8_t* b = a + (wx ? 4 : 0);
  const uint8_t* c = a + (wy ? row : 0);
  const uint8_t* d = c + (wx ? 4 : 0);
  Blend4(a, b, c, d, static_cast<uint32_t>(wx), static_cast<uint32_t>(wy), out);
}

}  // namespace

void Twirl(SDL_Surface* frame, const SDL_Rect& area, const TwirlSettings& settings, TwirlScratch& scratch) {
  if (settings.angle == 0 || settings.radius.x <= 0 || settings.radius.y <= 0) return;
  PixelArea view(frame, area);
  if (!view.valid()) return;
  const int w = view.width(), h = view.height();
  // Centre and half-axes in pixels of the area, y down.
  const float cx = settings.center.x * w, cy = (1 - settings.center.y) * h;
  const float rx = settings.radius.x * w, ry = settings.radius.y * h;

  const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)));
  const int x1 = std::min(w, static_cast<int>(std::ceil(cx + rx)) + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
  const int y1 = std::min(h, static_cast<int>(std::ceil(cy + ry)) + 1);
  if (x0 >= x1 || y0 >= y1) return;

  const size_t row = static_cast<size_t>(w) * 4;
  scratch.copy.resize(row * h);
  for (int y = 0; y < h; ++y) std::memcpy(scratch.copy.data() + y * row, view.row(y), row);

  scratch.rotation.resize(2 * (kDistanceSteps + 1));
  const float full = settings.angle * Mathf::Deg2Rad;
  for (int k = 0; k <= kDistanceSteps; ++k) {
    const float turn = full * (1.0f - static_cast<float>(k) / kDistanceSteps);
    scratch.rotation[2 * k] = std::cos(turn);
    scratch.rotation[2 * k + 1] = std::sin(turn);
  }

  const float invRx = 1.0f / rx, invRy = 1.0f / ry;
  for (int y = y0; y < y1; ++y) {
    uint8_t* p = view.row(y);
    const float py = y + 0.5f - cy;
    const float ny = py * invRy;
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f - cx;
      const float nx = px * invRx;
      const float d2 = nx * nx + ny * ny;
      if (d2 >= 1.0f) continue;
      const int step = static_cast<int>(std::sqrt(d2) * kDistanceSteps + 0.5f);
      const float cosT = scratch.rotation[2 * step], sinT = scratch.rotation[2 * step + 1];
      // The pixel shows what lay at its offset turned back by the angle (y down, so the
      // screen's counter-clockwise turn has this sign).
      const float sx = px * cosT - py * sinT, sy = px * sinT + py * cosT;
      Sample(scratch.copy.data(), w, h, cx + sx - 0.5f, cy + sy - 0.5f, p + x * 4);
    }
  }
}

}  // namespace halvion::effects

#include "platform/render/effects/twirl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/effects/pixel_area.h"
#include "platform/render/effects/pixel_lanes.h"
#include "platform/render/simd.h"

namespace halvion::effects {
namespace {

// Turns are looked up by squared normalised distance (no square root per pixel), in this
// many steps from centre to rim: one step near the centre is a fraction of a degree.
constexpr int kDistanceSteps = 8192;

// Positions are shifted by this much before truncating, so truncation floors them (std::floor
// is a library call on plain x86-64).
constexpr int kFloorShift = 1 << 14;

// Bilinear sample of an RGBA buffer at a position in 1/256 pixel-index units (clamped at the
// edges).
inline void Sample(const uint8_t* pixels, int width, int height, int fx, int fy, uint8_t* out) {
  int x0 = fx >> 8, y0 = fy >> 8;
  int wx = fx & 255, wy = fy & 255;
#if defined(HALVION_SSE2)
  if (x0 >= 0 && x0 < width - 1 && y0 >= 0 && y0 < height - 1) {
    // Both neighbours inside: the same blend as Blend4 on two pixels of each row at once.
    const size_t row = static_cast<size_t>(width) * 4;
    const uint8_t* a = pixels + y0 * row + x0 * 4;
    const __m128i zero = _mm_setzero_si128();
    const __m128i across =
        _mm_set_epi16(static_cast<short>(wx), static_cast<short>(wx), static_cast<short>(wx),
                      static_cast<short>(wx), static_cast<short>(256 - wx), static_cast<short>(256 - wx),
                      static_cast<short>(256 - wx), static_cast<short>(256 - wx));
    const __m128i top = _mm_mullo_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)), zero), across);
    const __m128i bottom = _mm_mullo_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + row)), zero), across);
    const __m128i upper = _mm_srli_epi16(_mm_add_epi16(top, _mm_srli_si128(top, 8)), 8);
    const __m128i lower = _mm_srli_epi16(_mm_add_epi16(bottom, _mm_srli_si128(bottom, 8)), 8);
    const __m128i blended = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(upper, _mm_set1_epi16(static_cast<short>(256 - wy))),
                                    _mm_mullo_epi16(lower, _mm_set1_epi16(static_cast<short>(wy)))),
                      _mm_set1_epi16(128)),
        8);
    const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(blended, zero));
    std::memcpy(out, &packed, 4);
    return;
  }
#endif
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

  const float full = settings.angle * Mathf::Deg2Rad;
  const bool made = scratch.rotation.size() == 2 * (kDistanceSteps + 1) && scratch.rotationAngle == full;
  scratch.rotation.resize(2 * (kDistanceSteps + 1));
  scratch.rotationAngle = full;
  for (int k = 0; k <= kDistanceSteps && !made; ++k) {
    const float turn = full * (1.0f - std::sqrt(static_cast<float>(k) / kDistanceSteps));
    scratch.rotation[2 * k] = std::cos(turn);
    scratch.rotation[2 * k + 1] = std::sin(turn);
  }

  const float invRx = 1.0f / rx, invRy = 1.0f / ry;
  for (int y = y0; y < y1; ++y) {
    uint8_t* p = view.row(y);
    const float py = y + 0.5f - cy;
    const float ny = py * invRy;
    const float rest = 1.0f - ny * ny;
    if (rest <= 0) continue;
    // Pixels of this row inside the ellipse (their centres), checked again below at the ends.
    const float reach = std::sqrt(rest) * rx;
    const int from = std::max(x0, static_cast<int>(cx - reach - 0.5f) - 1);
    const int to = std::min(x1, static_cast<int>(cx + reach - 0.5f) + 2);
    const float nyy = ny * ny;
    int x = from;
#if defined(HALVION_SSE2)
    // Four pixels at once up to the sample; the samples one by one.
    const __m128 offsets = _mm_set_ps(3.5f, 2.5f, 1.5f, 0.5f), ones = _mm_set1_ps(1.0f);
    const __m128 pys = _mm_set1_ps(py), nyys = _mm_set1_ps(nyy), invRxs = _mm_set1_ps(invRx);
    const __m128 originX = _mm_set1_ps(cx - 0.5f + kFloorShift),
                 originY = _mm_set1_ps(cy - 0.5f + kFloorShift);
    const __m128i unshift = _mm_set1_epi32(kFloorShift * 256);
    for (; x + 4 <= to; x += 4) {
      const __m128 px = _mm_add_ps(_mm_set1_ps(x - cx), offsets);
      const __m128 nx = _mm_mul_ps(px, invRxs);
      const __m128 d2 = _mm_add_ps(_mm_mul_ps(nx, nx), nyys);
      const int inside = _mm_movemask_ps(_mm_cmplt_ps(d2, ones));
      if (!inside) continue;
      alignas(16) int steps[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(steps),
                      _mm_cvttps_epi32(_mm_add_ps(
                          _mm_mul_ps(_mm_min_ps(d2, ones), _mm_set1_ps(kDistanceSteps)), _mm_set1_ps(0.5f))));
      const float* r = scratch.rotation.data();
      const __m128 cosT = _mm_set_ps(r[2 * steps[3]], r[2 * steps[2]], r[2 * steps[1]], r[2 * steps[0]]);
      const __m128 sinT =
          _mm_set_ps(r[2 * steps[3] + 1], r[2 * steps[2] + 1], r[2 * steps[1] + 1], r[2 * steps[0] + 1]);
      const __m128 sx = _mm_sub_ps(_mm_mul_ps(px, cosT), _mm_mul_ps(pys, sinT));
      const __m128 sy = _mm_add_ps(_mm_mul_ps(px, sinT), _mm_mul_ps(pys, cosT));
      const __m128 scale = _mm_set1_ps(256.0f);
      alignas(16) int fx[4], fy[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(fx),
                      _mm_sub_epi32(_mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(sx, originX), scale)), unshift));
      _mm_store_si128(reinterpret_cast<__m128i*>(fy),
                      _mm_sub_epi32(_mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(sy, originY), scale)), unshift));
      for (int k = 0; k < 4; ++k)
        if (inside & (1 << k)) Sample(scratch.copy.data(), w, h, fx[k], fy[k], p + (x + k) * 4);
    }
#endif
    for (; x < to; ++x) {
      const float px = x + 0.5f - cx;
      const float nx = px * invRx;
      const float d2 = nx * nx + nyy;
      if (d2 >= 1.0f) continue;
      const int step = static_cast<int>(d2 * kDistanceSteps + 0.5f);
      const float cosT = scratch.rotation[2 * step], sinT = scratch.rotation[2 * step + 1];
      // The pixel shows what lay at its offset turned back by the angle (y down, so the
      // screen's counter-clockwise turn has this sign).
      const float sx = px * cosT - py * sinT, sy = px * sinT + py * cosT;
      const int fx = static_cast<int>((cx + sx - 0.5f + kFloorShift) * 256.0f) - kFloorShift * 256;
      const int fy = static_cast<int>((cy + sy - 0.5f + kFloorShift) * 256.0f) - kFloorShift * 256;
      Sample(scratch.copy.data(), w, h, fx, fy, p + x * 4);
    }
  }
}

}  // namespace halvion::effects

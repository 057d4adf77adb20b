#include "platform/render/sprite_blit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/render/pixel_blend.h"
#include "platform/render/simd.h"
#include "platform/render/sprite_span.h"

namespace halvion {
namespace {

constexpr int kFraction = 16;  // fixed-point bits below the texel
constexpr double kOne = 1 << kFraction;
// Box positions must stay below 2^31 in 16.16.
constexpr int kMaxTextureSide = 16384;

using namespace pixel_blend;

// Texel times tint, channel by channel.
inline uint32_t Modulate(uint32_t s, BlitTint t) { return pixel_blend::Modulate(s, t.r, t.g, t.b, t.a); }

#if defined(HALVION_SSE2)
// Four pixels at once.
inline __m128i Div255(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
inline __m128i Modulate4(__m128i s, __m128i tint) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint));
  const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint));
  return _mm_packus_epi16(lo, hi);
}
// Two pixels (widened) over two frame pixels.
inline __m128i Over2(__m128i s, __m128i d) {
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m128i opaqueAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  s = _mm_or_si128(s, opaqueAlpha);  // the alpha lane then yields a·255/255 = a
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return Div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, rest)));
}
inline void Put4(uint32_t* d, __m128i s) {
  const __m128i alpha = _mm_and_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(static_cast<int>(0xFF000000u))));
  if (opaque == 0xFFFF) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s);
    return;
  }
  const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()));
  if (clear == 0xFFFF) return;
  const __m128i zero = _mm_setzero_si128();
  const __m128i frame = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  const __m128i lo = Over2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(frame, zero));
  const __m128i hi = Over2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(frame, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
}
#endif

using sprite_span::Lookup;

// How texture positions move along a frame row: anywhere (turned), along one texture row
// (upright), or one texel right or left per pixel on one row (upright, full size).
enum class Walk { Any, Upright, Right, Left };

#if defined(HALVION_SSE2)
// Lane by lane a · b, both below 2^32 and the product too.
inline __m128i Multiply32(__m128i a, __m128i b) {
#if defined(__wasm_simd128__)
  return (__m128i)wasm_i32x4_mul((v128_t)a, (v128_t)b);  // one instruction in WebAssembly, which SSE2 lacks
#else
  const __m128i even = _mm_mul_epu32(a, b);
  const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
  return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, 0x08), _mm_shuffle_epi32(odd, 0x08));
#endif
}
#endif

// Turned: each position's texel is worked out from its box cell rather than read through the
// row and column tables. `kStepped`: cells are not texels (a resized grid), so each axis
// multiplies by its step; otherwise cell i is texel i.
template <bool kTinted, bool kStepped>
void SpanWorkedOut(uint32_t* d, int count, const Lookup& at, int32_t u, int32_t v, int32_t du, int32_t dv,
                   BlitTint tint) {
  const uint32_t* corner = at.corner;
  const int32_t pitch = at.pitch;
  const uint32_t stepU = at.stepU, stepV = at.stepV;
  auto texel = [&](int32_t tu, int32_t tv) {
    uint32_t column = static_cast<uint32_t>(tu) >> kFraction, row = static_cast<uint32_t>(tv) >> kFraction;
    if constexpr (kStepped) {
      column = (column * stepU + stepU / 2) >> kFraction;
      row = (row * stepV + stepV / 2) >> kFraction;
    }
    return corner[static_cast<ptrdiff_t>(row) * pitch + column];
  };
  int i = 0;
#if defined(HALVION_SSE2)
  const __m128i tints = _mm_set_epi16(tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r);
  // Positions are never negative and texel numbers stay below 2^14, so a lane holds the
  // column in its low half and the row in its high half, and one multiply-add gives
  // column + row · pitch.
  __m128i us = _mm_setr_epi32(u, u + du, u + 2 * du, u + 3 * du);
  __m128i vs = _mm_setr_epi32(v, v + dv, v + 2 * dv, v + 3 * dv);
  const __m128i du4 = _mm_set1_epi32(4 * du), dv4 = _mm_set1_epi32(4 * dv);
  const __m128i stepsU = _mm_set1_epi32(static_cast<int>(stepU)),
                stepsV = _mm_set1_epi32(static_cast<int>(stepV));
  const __m128i halfU = _mm_set1_epi32(static_cast<int>(stepU / 2)),
                halfV = _mm_set1_epi32(static_cast<int>(stepV / 2));
  const __m128i rowMask = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
  const __m128i weights = _mm_set1_epi32(static_cast<int>((static_cast<uint32_t>(pitch) << 16) | 1u));
  alignas(16) int32_t index[4];
  for (; i + 4 <= count; i += 4) {
    __m128i cell;
    if constexpr (kStepped) {
      const __m128i column =
          _mm_srli_epi32(_mm_add_epi32(Multiply32(_mm_srli_epi32(us, kFraction), stepsU), halfU), kFraction);
      const __m128i row = _mm_add_epi32(Multiply32(_mm_srli_epi32(vs, kFraction), stepsV), halfV);
      cell = _mm_or_si128(column, _mm_and_si128(row, rowMask));
    } else {
      cell = _mm_or_si128(_mm_srli_epi32(us, kFraction), _mm_and_si128(vs, rowMask));
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(index), _mm_madd_epi16(cell, weights));
    __m128i s = _mm_set_epi32(static_cast<int>(corner[index[3]]), static_cast<int>(corner[index[2]]),
                              static_cast<int>(corner[index[1]]), static_cast<int>(corner[index[0]]));
    if constexpr (kTinted) s = Modulate4(s, tints);
    Put4(d + i, s);
    us = _mm_add_epi32(us, du4);
    vs = _mm_add_epi32(vs, dv4);
  }
  u += i * du;
  v += i * dv;
#endif
  for (; i < count; ++i, u += du, v += dv) {
    uint32_t s = texel(u, v);
    if constexpr (kTinted) s = Modulate(s, tint);
    Put(d + i, s);
  }
}

// One row of frame pixels from box positions (u, v), stepping (du, dv) per pixel.
template <bool kTinted, Walk kWalk>
void Span(uint32_t* d, int count, const Lookup& at, int32_t u, int32_t v, int32_t du, int32_t dv,
          BlitTint tint) {
  constexpr bool kOneRow = kWalk != Walk::Any;
  const uint8_t* row = at.rows[v >> kFraction];
  auto texel = [&](int32_t tu, int32_t tv) {
    uint32_t s;
    std::memcpy(&s, (kOneRow ? row : at.rows[tv >> kFraction]) + at.columns[tu >> kFraction], 4);
    return s;
  };
  int i = 0;
#if defined(HALVION_SSE2)
  const __m128i tints = _mm_set_epi16(tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r);
  for (; i + 4 <= count; i += 4) {
    __m128i s;
    if constexpr (kWalk == Walk::Right) {
      s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at.columns[u >> kFraction]));
    } else if constexpr (kWalk == Walk::Left) {
      s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at.columns[u >> kFraction] - 12));
      s = _mm_shuffle_epi32(s, 0x1B);
    } else {
      s = _mm_set_epi32(static_cast<int>(texel(u + 3 * du, v + 3 * dv)),
                        static_cast<int>(texel(u + 2 * du, v + 2 * dv)),
                        static_cast<int>(texel(u + du, v + dv)), static_cast<int>(texel(u, v)));
    }
    if constexpr (kTinted) s = Modulate4(s, tints);
    Put4(d + i, s);
    u += 4 * du;
    if constexpr (!kOneRow) v += 4 * dv;
  }
#endif
  for (; i < count; ++i, u += du, v += dv) {
    uint32_t s = texel(u, v);
    if constexpr (kTinted) s = Modulate(s, tint);
    Put(d + i, s);
  }
}
using SpanFunction = sprite_span::Function;

// `plainColumns`: box column i is texture column i (no resized grid), so a full-size upright
// walk reads neighbouring texels.
template <bool kTinted>
SpanFunction PickSpan(bool oneRow, bool plainColumns, bool workedOut, bool stepped, int32_t du) {
  if (!oneRow && workedOut) {
    if (const SpanFunction wide = sprite_span::WideWorkedOut(kTinted, stepped)) return wide;
    return stepped ? SpanWorkedOut<kTinted, true> : SpanWorkedOut<kTinted, false>;
  }
  if (!oneRow) return Span<kTinted, Walk::Any>;
  if (plainColumns && du == 1 << kFraction) {
    if (const SpanFunction wide = sprite_span::WideRight(kTinted)) return wide;
    return Span<kTinted, Walk::Right>;
  }
  if (plainColumns && du == -(1 << kFraction)) return Span<kTinted, Walk::Left>;
  return Span<kTinted, Walk::Upright>;
}

// Nearest whole number (halves away from zero) without a library call.
inline int64_t Round(double x) { return static_cast<int64_t>(x + (x >= 0 ? 0.5 : -0.5)); }

// Where a box coordinate base + slope · x (x a frame column) stays inside [lo, hi): narrows
// the columns [from, to). `inverse` is 1 / slope, or 0 when the slope is flat.
void Narrow(double base, double slope, double inverse, double lo, double hi, double& from, double& to) {
  if (inverse == 0) {
    if (base < lo || base >= hi) to = from;  // the whole row lies outside
    return;
  }
  double a = (lo - base) * inverse, b = (hi - base) * inverse;
  if (slope < 0) std::swap(a, b);
  from = std::max(from, a);
  to = std::min(to, b);
}

// One axis of the box: positions along it in box units, and where each box cell reads the
// texture. Without a grid a cell is a texel; with one, `cells` cells share the texels
// [lo, hi) and each shows the texel under its centre, stepped in 16.16 as SDL's resize
// steps (so the same texels are picked where a centre falls on a texel edge).
struct Axis {
  double scale = 1, shift = 0;    // box position = (texture position − shift) · scale
  double lo = 0, hi = 0;          // the picture's extent in box units
  std::vector<int32_t> texels;    // texture index per box cell
  int64_t step = 1 << kFraction;  // texels a cell in 16.16 (cell i reads first + (i · step + step / 2) >> 16)
};
void MakeAxis(double lo, double hi, int size, int cells, Axis& axis) {
  axis.texels.clear();
  if (cells > 0) {
    const double first = std::floor(lo + 1e-6), last = std::ceil(hi - 1e-6);
    axis.scale = cells / (last - first);
    axis.shift = first;
    axis.lo = 0;
    axis.hi = cells;
    const int64_t step = (static_cast<int64_t>(last - first) << kFraction) / cells;
    axis.step = step;
    for (int64_t i = 0, at = step / 2; i < cells; ++i, at += step) {
      const int t = static_cast<int>(first) + static_cast<int>(at >> kFraction);
      axis.texels.push_back(std::clamp(t, 0, size - 1));
    }
    return;
  }
  const int first = static_cast<int>(std::floor(lo)), last = static_cast<int>(std::ceil(hi));
  axis.scale = 1;
  axis.step = 1 << kFraction;
  axis.shift = first;
  axis.lo = lo - first;
  axis.hi = hi - first;
  for (int t = first; t < last; ++t) axis.texels.push_back(t);
}

// Whether cell i reads texel first + i throughout.
bool Consecutive(const std::vector<int32_t>& texels) {
  for (size_t i = 1; i < texels.size(); ++i)
    if (texels[i] != texels[0] + static_cast<int32_t>(i)) return false;
  return true;
}

// Whether the axis's texels follow from its step alone, in 32-bit arithmetic (no texel
// was clamped into the picture).
bool Regular(const Axis& axis) {
  if (axis.step <= 0 || axis.step >= (int64_t{1} << 31)) return false;
  const int64_t first = static_cast<int64_t>(axis.shift);
  for (size_t i = 0; i < axis.texels.size(); ++i) {
    const int64_t at = static_cast<int64_t>(i) * axis.step + axis.step / 2;
    if (at >= (int64_t{1} << 32) || axis.texels[i] != first + (at >> kFraction)) return false;
  }
  return true;
}

// The outline's sides as conditions on a frame row: pixel x of the row may show a texel only
// where slope · x + value ≤ 0 for every side. Per side, the column where the row leaves its
// half-plane (an end for a rising side, a start for a falling one), moving on linearly a row
// down; a flat side leaves out whole rows while its value is above 0. Unused places hold
// bounds that cut nothing.
struct RowSides {
  static constexpr double kNone = std::numeric_limits<double>::infinity();
  std::array<double, 4> ends{kNone, kNone, kNone, kNone}, endsPerRow{};
  std::array<double, 4> starts{-kNone, -kNone, -kNone, -kNone}, startsPerRow{};
  std::array<double, 4> flats{-kNone, -kNone, -kNone, -kNone}, flatsPerRow{};
  // The box of the showing texels in box units, on each axis.
  double uLo, uHi, vLo, vHi;
  // Narrows [from, to) to this row and moves on to the next; false when a flat side leaves
  // the whole row out. Pairwise, so the four sides' bounds do not wait on each other.
  bool Narrow(double& from, double& to) {
    const double end = std::min(std::min(ends[0], ends[1]), std::min(ends[2], ends[3]));
    const double start = std::max(std::max(starts[0], starts[1]), std::max(starts[2], starts[3]));
    const double flat = std::max(std::max(flats[0], flats[1]), std::max(flats[2], flats[3]));
    to = std::min(to, end);
    from = std::max(from, start);
    for (int i = 0; i < 4; ++i) {
      ends[i] += endsPerRow[i];
      starts[i] += startsPerRow[i];
      flats[i] += flatsPerRow[i];
    }
    return !(flat > 0);
  }
};

// Box position (bu, bv) shows texel shift + b / scale on each axis: exactly that texel's square
// on a plain axis, within a cell of it on a resized one (the cell's centre is picked), so each
// side is moved out by that much, plus a sixteenth for the fixed-point steps along a row.
RowSides ToRows(const OpaqueOutline& outline, const Axis& across, const Axis& down, double mux, double mvx,
                double muy, double mvy, double uBase, double vBase) {
  const double slackU = (across.step != 1 << kFraction || across.scale != 1 ? 1.0 : 0.0) + 1.0 / 16;
  const double slackV = (down.step != 1 << kFraction || down.scale != 1 ? 1.0 : 0.0) + 1.0 / 16;
  RowSides rows;
  rows.uLo = std::max(across.lo, (outline.uLo - across.shift) * across.scale - slackU);
  rows.uHi = std::min(across.hi, (outline.uHi - across.shift) * across.scale + slackU);
  rows.vLo = std::max(down.lo, (outline.vLo - down.shift) * down.scale - slackV);
  rows.vHi = std::min(down.hi, (outline.vHi - down.shift) * down.scale + slackV);
  for (const OpaqueOutline::Side& side : outline.slanted) {
    const double a = side.a / across.scale, b = side.b / down.scale;
    const double c =
        side.c - side.a * across.shift - side.b * down.shift + std::fabs(a) * slackU + std::fabs(b) * slackV;
    const double slope = a * mux + b * mvx, value = a * uBase + b * vBase - c, perRow = a * muy + b * mvy;
    const size_t i = &side - outline.slanted.data();
    if (std::fabs(slope) < 1e-9) {
      rows.flats[i] = value;
      rows.flatsPerRow[i] = perRow;
    } else if (slope > 0) {
      rows.ends[i] = -value / slope;
      rows.endsPerRow[i] = -perRow / slope;
    } else {
      rows.starts[i] = -value / slope;
      rows.startsPerRow[i] = -perRow / slope;
    }
  }
  return rows;
}

}  // namespace

bool BlitPicture(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* texture,
                 const BlitPlacement& placement, BlitTint tint, const OpaqueOutline* outline) {
  if (!target || !texture || tint.a == 0) return true;
  if (outline && outline->empty) return true;
  if (texture->w > kMaxTextureSide || texture->h > kMaxTextureSide) return false;
  const Vector2 o = placement.origin;
  const double ax = placement.alongU.x - o.x, ay = placement.alongU.y - o.y;
  const double bx = placement.alongV.x - o.x, by = placement.alongV.y - o.y;
  const double det = ax * by - ay * bx;
  if (std::fabs(det) < 1e-6) return false;

  // The texture box the picture shows (its four texture corners), kept inside the texture.
  const Vector2 t0 = placement.texOrigin;
  const double tax = placement.texAlongU.x - t0.x, tay = placement.texAlongU.y - t0.y;
  const double tbx = placement.texAlongV.x - t0.x, tby = placement.texAlongV.y - t0.y;
  const double us[4] = {t0.x, t0.x + tax, t0.x + tbx, t0.x + tax + tbx};
  const double vs[4] = {t0.y, t0.y + tay, t0.y + tby, t0.y + tay + tby};
  const double uLo = std::max(0.0, *std::min_element(us, us + 4));
  const double uHi = std::min<double>(texture->w, *std::max_element(us, us + 4));
  const double vLo = std::max(0.0, *std::min_element(vs, vs + 4));
  const double vHi = std::min<double>(texture->h, *std::max_element(vs, vs + 4));
  if (uLo >= uHi || vLo >= vHi) return true;

  // Frame rows the placed picture can reach, inside the clip and the frame.
  const double xs[4] = {o.x, o.x + ax, o.x + bx, o.x + ax + bx};
  const double ys[4] = {o.y, o.y + ay, o.y + by, o.y + ay + by};
  const int clipX0 = std::max(clip.x, 0), clipX1 = std::min(clip.x + clip.w, target->w);
  const int clipY0 = std::max(clip.y, 0), clipY1 = std::min(clip.y + clip.h, target->h);
  const int y0 = std::max(clipY0, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))));
  const int y1 = std::min(clipY1, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))));
  const double xLo = *std::min_element(xs, xs + 4), xHi = *std::max_element(xs, xs + 4);
  if (y0 >= y1 || clipX0 >= clipX1 || xHi < clipX0 || xLo > clipX1) return true;

  thread_local Axis across, down;
  thread_local std::vector<const uint8_t*> rows;
  thread_local std::vector<int32_t> columns;
  const bool grid = placement.gridWidth > 0 && placement.gridHeight > 0 &&
                    placement.gridWidth <= kMaxTextureSide && placement.gridHeight <= kMaxTextureSide;
  MakeAxis(uLo, uHi, texture->w, grid ? placement.gridWidth : 0, across);
  MakeAxis(vLo, vHi, texture->h, grid ? placement.gridHeight : 0, down);
  const auto* texels = static_cast<const uint8_t*>(texture->pixels);
  rows.clear();
  for (int32_t t : down.texels) rows.push_back(texels + static_cast<ptrdiff_t>(t) * texture->pitch);
  columns.clear();
  for (int32_t t : across.texels) columns.push_back(t * 4);
  // Texels found by arithmetic need the row step and every texel number in 16 signed bits.
  const bool workedOut = Regular(across) && Regular(down) && texture->pitch % 4 == 0 &&
                         texture->pitch / 4 < (1 << 15) && texture->w < (1 << 15) && texture->h < (1 << 15);
  const bool stepped = across.step != 1 << kFraction || down.step != 1 << kFraction;
  const auto* corner =
      reinterpret_cast<const uint32_t*>(texels + static_cast<ptrdiff_t>(down.shift) * texture->pitch +
                                        static_cast<ptrdiff_t>(across.shift) * 4);
  const Lookup lookup{rows.data(),
                      columns.data(),
                      corner,
                      texture->pitch / 4,
                      static_cast<uint32_t>(across.step),
                      static_cast<uint32_t>(down.step)};

  // Box position per frame pixel: box = B(texOrigin) + S · T · P⁻¹ · (p − origin).
  const double i00 = by / det, i01 = -bx / det, i10 = -ay / det, i11 = ax / det;  // P⁻¹
  const double mux = (tax * i00 + tbx * i10) * across.scale, muy = (tax * i01 + tbx * i11) * across.scale;
  const double mvx = (tay * i00 + tby * i10) * down.scale, mvy = (tay * i01 + tby * i11) * down.scale;
  const double bu0 = (t0.x - across.shift) * across.scale + placement.cellOffset.x;
  const double bv0 = (t0.y - down.shift) * down.scale + placement.cellOffset.y;
  const int64_t uMin = Round(across.lo * kOne), uMax = Round(across.hi * kOne);
  const int64_t vMin = Round(down.lo * kOne), vMax = Round(down.hi * kOne);

  // Positions stay below 2^30 and a step below 2^27 (2,048 texels a pixel), so four steps past
  // the last read still fit in 32 bits; a picture shrunk further is left to SDL.
  if (std::fabs(mux) * kOne >= (1 << 27) || std::fabs(mvx) * kOne >= (1 << 27)) return false;
  const bool upright = Round(mvx * kOne) == 0;
  const int32_t du = static_cast<int32_t>(Round(mux * kOne));
  const bool plainColumns = Consecutive(across.texels);  // box column i is texture column first + i
  const SpanFunction span = tint.plain() ? PickSpan<false>(upright, plainColumns, workedOut, stepped, du)
                                         : PickSpan<true>(upright, plainColumns, workedOut, stepped, du);
  const int32_t dv = upright ? 0 : static_cast<int32_t>(Round(mvx * kOne));
  auto* frame = static_cast<uint8_t*>(target->pixels);

  const double inverseU = std::fabs(mux) < 1e-9 ? 0 : 1 / mux, inverseV = std::fabs(mvx) < 1e-9 ? 0 : 1 / mvx;
  // Box position at the centre of pixel x on row y: base + m·x (x counted from 0).
  double uBase = bu0 + mux * (0.5 - o.x) + muy * (y0 + 0.5 - o.y);
  double vBase = bv0 + mvx * (0.5 - o.x) + mvy * (y0 + 0.5 - o.y);
  RowSides sides;
  if (outline) sides = ToRows(*outline, across, down, mux, mvx, muy, mvy, uBase, vBase);
  // Frame columns [from, to) as whole pixels: both ends lie in [clipX0, clipX1], so truncation
  // is a floor here.
  auto toPixels = [&](double from, double to, int& x0, int& x1) {
    x0 = static_cast<int>(from), x1 = static_cast<int>(to);
    x0 += x0 < from;
    x1 += x1 < to;
    x1 = std::min(x1, clipX1);
  };
  for (int y = y0; y < y1; ++y, uBase += muy, vBase += mvy) {
    // Where the outline lets the row show anything (every row, as its sides move on a row).
    double cutFrom = clipX0, cutTo = clipX1;
    if (outline) {
      Narrow(uBase, mux, inverseU, sides.uLo, sides.uHi, cutFrom, cutTo);
      Narrow(vBase, mvx, inverseV, sides.vLo, sides.vHi, cutFrom, cutTo);
      if (!sides.Narrow(cutFrom, cutTo) || cutFrom >= cutTo) continue;
    }
    double from = clipX0, to = clipX1;
    Narrow(uBase, mux, inverseU, across.lo, across.hi, from, to);
    Narrow(vBase, mvx, inverseV, down.lo, down.hi, from, to);
    if (from >= to) continue;
    int x0, x1;
    toPixels(from, to, x0, x1);
    if (x0 >= x1) continue;
    // Fixed-point positions step linearly, so checking both ends keeps every read of the
    // row inside the box. They are counted from the row's start in the box whether or not
    // the outline cuts the row, so the outline changes no texel picked.
    const int first = x0;
    const int64_t u0 = Round((uBase + mux * first) * kOne), v0 = Round((vBase + mvx * first) * kOne);
    auto inside = [&](int x) {
      const int64_t u = u0 + static_cast<int64_t>(du) * (x - first);
      const int64_t v = v0 + static_cast<int64_t>(dv) * (x - first);
      return u >= uMin && u < uMax && v >= vMin && v < vMax;
    };
    if (outline) {
      int cut0, cut1;
      toPixels(cutFrom, cutTo, cut0, cut1);
      x0 = std::max(x0, cut0);
      x1 = std::min(x1, cut1);
    }
    while (x0 < x1 && !inside(x1 - 1)) --x1;
    while (x0 < x1 && !inside(x0)) ++x0;
    if (x0 >= x1) continue;
    const int64_t uStart = u0 + static_cast<int64_t>(du) * (x0 - first);
    const int64_t vStart = v0 + static_cast<int64_t>(dv) * (x0 - first);
    uint32_t* d = reinterpret_cast<uint32_t*>(frame + static_cast<ptrdiff_t>(y) * target->pitch) + x0;
    span(d, x1 - x0, lookup, static_cast<int32_t>(uStart), static_cast<int32_t>(vStart), du, dv, tint);
  }
  return true;
}

}  // namespace halvion

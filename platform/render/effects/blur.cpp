#include "platform/render/effects/blur.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/render/effects/pixel_area.h"
#include "platform/render/effects/pixel_lanes.h"
#include "platform/render/simd.h"

namespace halvion::effects {
namespace {

// The horizontal pass adds and subtracts whole pixels as lanes (pixel_lanes.h). A lane never
// overflows: it holds at most 255 × (2 × kMaxBlurRadius + 2) < 65536 and is never taken below
// zero (what leaves the window was added before).
// Horizontal window sums (4 channels per pixel). A row is first spread into lanes with its
// edge pixels repeated `radius` + 1 times on each side, so the running sum then only adds
// the entering word and takes away the leaving one: the window of pixel x is
// lanes[x + 1 .. x + 2·radius + 1].
void Widen(const uint8_t* p, int width, int radius, std::vector<uint64_t>& padded) {
  static_assert(255 * (2 * kMaxBlurRadius + 2) < 65536);
  padded.resize(static_cast<size_t>(width) + 2 * radius + 2);
  uint64_t* lanes = padded.data();
  const uint64_t first = Spread(p), last = Spread(p + (width - 1) * 4);
  for (int k = 0; k <= radius; ++k) lanes[k] = first;
  int x = 0;
#if defined(HALVION_SSE2)
  // Four pixels at a time: bytes widened to 16-bit lanes are the spread words.
  for (const __m128i zero = _mm_setzero_si128(); x + 4 <= width; x += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x * 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + radius + 1 + x), _mm_unpacklo_epi8(four, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + radius + 3 + x), _mm_unpackhi_epi8(four, zero));
  }
#endif
  for (; x < width; ++x) lanes[radius + 1 + x] = Spread(p + x * 4);
  for (int k = 0; k <= radius; ++k) lanes[radius + 1 + width + k] = last;
}

uint64_t FirstWindow(const uint64_t* lanes, int radius) {
  uint64_t sum = 0;
  for (int k = 1; k <= 2 * radius + 1; ++k) sum += lanes[k];
  return sum;
}

void SumRow(const uint8_t* p, int width, int radius, BlurScratch& scratch, uint16_t* out) {
  Widen(p, width, radius, scratch.paddedRow);
  const uint64_t* lanes = scratch.paddedRow.data();
  uint64_t sum = FirstWindow(lanes, radius);
  const uint64_t *leave = lanes + 1, *enter = lanes + 2 * radius + 2;
  for (int x = 0; x < width; ++x) {
    std::memcpy(out + x * 4, &sum, 8);
    sum += enter[x];
    sum -= leave[x];
  }
}

// Two rows at once: their running sums are independent, so the two chains of additions
// overlap.
void SumRows(const uint8_t* p, const uint8_t* q, int width, int radius, BlurScratch& scratch, uint16_t* outP,
             uint16_t* outQ) {
  Widen(p, width, radius, scratch.paddedRow);
  Widen(q, width, radius, scratch.paddedRow2);
  const uint64_t* a = scratch.paddedRow.data();
  const uint64_t* b = scratch.paddedRow2.data();
  uint64_t sumA = FirstWindow(a, radius), sumB = FirstWindow(b, radius);
  const int ahead = 2 * radius + 2;
  for (int x = 0; x < width; ++x) {
    std::memcpy(outP + x * 4, &sumA, 8);
    std::memcpy(outQ + x * 4, &sumB, 8);
    sumA += a[x + ahead];
    sumB += b[x + ahead];
    sumA -= a[x + 1];
    sumB -= b[x + 1];
  }
}

// Rounded division by a small box's area (2r + 1)² as a 16-bit multiply: ((sum + half) · m)
// >> (16 + shift) equals round(sum / area) for every sum up to 255 · area (the blur test
// checks each one).
struct Reciprocal {
  uint32_t half, m, shift;
};
constexpr int kNarrowRadius = kMaxSmallBoxRadius;  // 255 · 15² + 112 < 65536
constexpr Reciprocal kReciprocals[kNarrowRadius + 1] = {{0, 0, 0},      {4, 7282, 0},   {12, 5243, 1},
                                                        {24, 2675, 1},  {40, 6473, 3},  {60, 4333, 3},
                                                        {84, 49637, 7}, {112, 37283, 7}};

}  // namespace

uint8_t SmallBoxAverage(uint32_t sum, int radius) {
  const Reciprocal& r = kReciprocals[radius];
  return static_cast<uint8_t>(((sum + r.half) * r.m) >> (16 + r.shift));
}

namespace {

// One box pass. The vertical window runs down the picture; the row sums it needs are made as
// rows enter it, two at a time, and kept in a ring of 2·radius + 3 rows (row k in slot
// k mod ring), so the working memory stays small and in cache. A row's sums are made before
// the pass writes that row, and a slot is reused only once its row has left the window (the
// row made one ahead takes the slot of the row that left the window one row before).
void BoxPass(uint8_t* pixels, int pitch, int width, int height, int radius, BlurScratch& scratch) {
  const int last = height - 1;
  const int ring = 2 * radius + 3;
  const size_t rowLength = static_cast<size_t>(width) * 4;
  scratch.rowSums.resize(rowLength * ring);
  scratch.columnSums.resize(rowLength);
  uint16_t* sums = scratch.rowSums.data();
  uint32_t* __restrict columns = scratch.columnSums.data();
  auto slot = [&](int row) { return sums + static_cast<size_t>(row % ring) * rowLength; };
  auto pixelRow = [&](int row) { return pixels + static_cast<ptrdiff_t>(row) * pitch; };

  int made = std::min(radius, last);  // rows 0..made have their sums
  for (int row = 0; row <= made; ++row) SumRow(pixelRow(row), width, radius, scratch, slot(row));
  for (size_t i = 0; i < rowLength; ++i) {
    uint32_t s = static_cast<uint32_t>(radius + 1) * slot(0)[i];
    for (int k = 1; k <= radius; ++k) s += slot(std::min(k, last))[i];
    columns[i] = s;
  }
  // Row sums for the rows up to `row` (two at a time while two are left).
  auto makeUpTo = [&](int row) {
    if (row <= made) return;
    if (made + 2 <= last) {
      SumRows(pixelRow(made + 1), pixelRow(made + 2), width, radius, scratch, slot(made + 1), slot(made + 2));
      made += 2;
    } else {
      SumRow(pixelRow(made + 1), width, radius, scratch, slot(made + 1));
      made += 1;
    }
  };
  // Sums stay below 2^24, so float holds them exactly and the multiply goes four lanes at a
  // time (a 64-bit integer reciprocal would not).
  const float inverseArea = 1.0f / static_cast<float>((2 * radius + 1) * (2 * radius + 1));
#if defined(HALVION_SSE2)
  if (radius <= kNarrowRadius) {
    // Small boxes: the column sums fit 16 bits, so eight lanes go at once and the division
    // is a multiply by a reciprocal (exact over every sum a box can hold).
    const Reciprocal r = kReciprocals[radius];
    scratch.narrowColumns.resize(rowLength + 8);
    uint16_t* narrow = scratch.narrowColumns.data();
    for (size_t i = 0; i < rowLength; ++i) narrow[i] = static_cast<uint16_t>(columns[i]);
    const __m128i half = _mm_set1_epi16(static_cast<short>(r.half)),
                  m = _mm_set1_epi16(static_cast<short>(r.m));
    for (int y = 0; y < height; ++y) {
      const int entering = std::min(y + radius + 1, last);
      makeUpTo(entering);
      uint8_t* p = pixelRow(y);
      const uint16_t* enter = slot(entering);
      const uint16_t* leave = slot(std::max(y - radius, 0));
      size_t i = 0;
      for (; i + 8 <= rowLength; i += 8) {
        __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(narrow + i));
        const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(c, half), m), r.shift);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(q, q));
        c = _mm_add_epi16(c, _mm_loadu_si128(reinterpret_cast<const __m128i*>(enter + i)));
        c = _mm_sub_epi16(c, _mm_loadu_si128(reinterpret_cast<const __m128i*>(leave + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(narrow + i), c);
      }
      for (; i < rowLength; ++i) {
        p[i] = SmallBoxAverage(narrow[i], radius);
        narrow[i] = static_cast<uint16_t>(narrow[i] + enter[i] - leave[i]);
      }
    }
    return;
  }
#endif
  for (int y = 0; y < height; ++y) {
    const int entering = std::min(y + radius + 1, last);
    makeUpTo(entering);
    uint8_t* __restrict p = pixelRow(y);
    const uint16_t* __restrict enter = slot(entering);
    const uint16_t* __restrict leave = slot(std::max(y - radius, 0));
    size_t i = 0;
#if defined(HALVION_SSE2)
    // Sixteen lanes at a time; the conversion rounds to nearest (a mean of an odd count of
    // whole numbers never falls half-way).
    const __m128 inverse = _mm_set1_ps(inverseArea);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= rowLength; i += 16) {
      __m128i c[4];
      for (int k = 0; k < 4; ++k)
        c[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + i + 4 * k));
      __m128i q[4];
      for (int k = 0; k < 4; ++k) q[k] = _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(c[k]), inverse));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i),
                       _mm_packus_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3])));
      for (int k = 0; k < 2; ++k) {
        const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(enter + i + 8 * k));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(leave + i + 8 * k));
        c[2 * k] =
            _mm_sub_epi32(_mm_add_epi32(c[2 * k], _mm_unpacklo_epi16(e, zero)), _mm_unpacklo_epi16(l, zero));
        c[2 * k + 1] = _mm_sub_epi32(_mm_add_epi32(c[2 * k + 1], _mm_unpackhi_epi16(e, zero)),
                                     _mm_unpackhi_epi16(l, zero));
      }
      for (int k = 0; k < 4; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + i + 4 * k), c[k]);
    }
#endif
    for (; i < rowLength; ++i) {
      // Rounded as the lanes above round (to nearest, halves to even).
      p[i] = static_cast<uint8_t>(std::lrint(static_cast<float>(columns[i]) * inverseArea));
      columns[i] += enter[i];
      columns[i] -= leave[i];
    }
  }
}

// Box average of f × f blocks (clipped at the right and bottom edges) into `out`.
void Shrink(const uint8_t* pixels, int pitch, int width, int height, int factor, uint8_t* out, int outWidth,
            int outHeight) {
  // Whole blocks: their pixels summed in lanes (f² · 255 < 65536 for f ≤ 16), rounded to
  // nearest by a shift (f is a power of two).
  static_assert(16 * 16 * 255 < 65536);
  const int fullRows = height / factor, fullColumns = width / factor;
  const int shift = std::countr_zero(static_cast<unsigned>(factor)) * 2;
  const uint64_t half = 0x0001000100010001ull * static_cast<uint64_t>(factor * factor / 2);
  for (int sy = 0; sy < fullRows; ++sy) {
    uint8_t* o = out + static_cast<size_t>(sy) * outWidth * 4;
    const uint8_t* row = pixels + static_cast<ptrdiff_t>(sy * factor) * pitch;
    if (factor == 2) {  // the usual case, unrolled
      for (int sx = 0; sx < fullColumns; ++sx) {
        const uint8_t* p = row + sx * 8;
        const uint64_t sum = half + Spread(p) + Spread(p + 4) + Spread(p + pitch) + Spread(p + pitch + 4);
        Pack((sum >> 2) & kLowBytes, o + sx * 4);
      }
      continue;
    }
    for (int sx = 0; sx < fullColumns; ++sx) {
      uint64_t sum = half;
      for (int y = 0; y < factor; ++y)
        for (int x = 0; x < factor; ++x)
          sum += Spread(row + static_cast<ptrdiff_t>(y) * pitch + (sx * factor + x) * 4);
      Pack((sum >> shift) & kLowBytes, o + sx * 4);
    }
  }
  for (int sy = 0; sy < outHeight; ++sy) {
    const int y0 = sy * factor, y1 = std::min(y0 + factor, height);
    for (int sx = sy < fullRows ? fullColumns : 0; sx < outWidth; ++sx) {
      const int x0 = sx * factor, x1 = std::min(x0 + factor, width);
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int y = y0; y < y1; ++y) {
        const uint8_t* p = pixels + static_cast<ptrdiff_t>(y) * pitch + x0 * 4;
        for (int x = x0; x < x1; ++x, p += 4)
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
      }
      const uint32_t count = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
      uint8_t* o = out + (static_cast<size_t>(sy) * outWidth + sx) * 4;
      for (int c = 0; c < 4; ++c) o[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
    }
  }
}

// For each of `length` output positions: the lower source sample and its neighbour's weight
// (0..256), sampling at pixel centres of a source `factor` times smaller.
void MapPositions(int length, int factor, int sourceLength, int* index, int* weight) {
  for (int i = 0; i < length; ++i) {
    const int at = ((2 * i + 1) * 128) / factor - 128;  // source position × 256
    int low = at < 0 ? 0 : at / 256;
    int w = at < 0 ? 0 : at - low * 256;
    if (low >= sourceLength - 1) {
      low = sourceLength - 1;
      w = 0;
    }
    index[i] = low;
    weight[i] = w;
  }
}

// One row of the bilinear scale back for a factor f: between small columns j and j + 1 lie
// the f columns from f·j + f/2 on, at the fixed weights (2k + 1)·128/f (MapPositions gives
// exactly these); the columns before them show small column 0. Returns the columns done.
template <int kFactor>
int ExpandRow(const uint16_t* __restrict blended, int smallWidth, uint8_t* __restrict p, int width) {
  int x = 0;
  for (; x < std::min(kFactor / 2, width); ++x, p += 4)
    for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>((blended[c] * 256u + 32768) >> 16);
  constexpr uint32_t kStep = 256 / kFactor;
  for (int j = 0; j + 1 < smallWidth && x + kFactor <= width; ++j, x += kFactor, p += 4 * kFactor) {
    const uint16_t* a = blended + j * 4;
    for (int c = 0; c < 4; ++c) {
      const uint32_t l = a[c], r = a[c + 4];
      for (uint32_t k = 0; k < kFactor; ++k) {
        const uint32_t w = kStep / 2 + k * kStep;
        p[k * 4 + c] = static_cast<uint8_t>((l * (256 - w) + r * w + 32768) >> 16);
      }
    }
  }
  return x;
}

// The same for the usual factor 2 (columns 2j + 1 and 2j + 2 at a quarter and three
// quarters), written out: the compiler makes one eight-byte step of each pair.
int ExpandRowByTwo(const uint16_t* __restrict blended, int smallWidth, uint8_t* __restrict p, int width) {
  const int pairs = std::min(smallWidth - 1, (width - 1) / 2);
  for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>((blended[c] * 256u + 32768) >> 16);
  for (int j = 0; j < pairs; ++j) {
    const uint16_t* a = blended + j * 4;
    uint8_t* o = p + (2 * j + 1) * 4;
    for (int c = 0; c < 4; ++c) {
      const uint32_t l = a[c], r = a[c + 4];
      o[c] = static_cast<uint8_t>((l * 192 + r * 64 + 32768) >> 16);
      o[c + 4] = static_cast<uint8_t>((l * 64 + r * 192 + 32768) >> 16);
    }
  }
  return 1 + 2 * pairs;
}

// Bilinear scale of `small` back over the frame's pixels: each output row first blends its
// two source rows (at the small width), then each pixel blends two neighbours of that row.
void Expand(const uint8_t* small, int smallWidth, int smallHeight, int factor, uint8_t* pixels, int pitch,
            int width, int height, BlurScratch& scratch) {
  scratch.mapIndex.resize(static_cast<size_t>(width + height));
  scratch.mapWeight.resize(static_cast<size_t>(width + height));
  scratch.blendedRow.resize(static_cast<size_t>(smallWidth) * 4);
  int* colIndex = scratch.mapIndex.data();
  int* colWeight = scratch.mapWeight.data();
  int* rowIndex = colIndex + width;
  int* rowWeight = colWeight + width;
  MapPositions(width, factor, smallWidth, colIndex, colWeight);
  MapPositions(height, factor, smallHeight, rowIndex, rowWeight);
  const size_t smallRow = static_cast<size_t>(smallWidth) * 4;
  uint16_t* __restrict blended = scratch.blendedRow.data();  // × 256
  for (int y = 0; y < height; ++y) {
    const uint8_t* __restrict top = small + rowIndex[y] * smallRow;
    const uint8_t* __restrict bottom = top + (rowWeight[y] ? smallRow : 0);
    const int wy = rowWeight[y];
    for (size_t i = 0; i < smallRow; ++i)
      blended[i] = static_cast<uint16_t>(top[i] * (256 - wy) + bottom[i] * wy);
    uint8_t* __restrict p = pixels + static_cast<ptrdiff_t>(y) * pitch;
    int x = 0;
    switch (factor) {
      case 2:
        x = ExpandRowByTwo(blended, smallWidth, p, width);
        break;
      case 4:
        x = ExpandRow<4>(blended, smallWidth, p, width);
        break;
      case 8:
        x = ExpandRow<8>(blended, smallWidth, p, width);
        break;
      case 16:
        x = ExpandRow<16>(blended, smallWidth, p, width);
        break;
      default:
        break;
    }
    p += x * 4;
    for (; x < width; ++x, p += 4) {
      const uint16_t* a = blended + colIndex[x] * 4;
      const uint16_t* b = a + (colWeight[x] ? 4 : 0);
      const uint32_t wx = static_cast<uint32_t>(colWeight[x]);
      for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>((a[c] * (256 - wx) + b[c] * wx + 32768) >> 16);
    }
  }
}

}  // namespace

void BoxBlurPixels(uint8_t* pixels, int pitch, int width, int height, int radius, int iterations,
                   BlurScratch& scratch) {
  if (!pixels || radius <= 0 || iterations <= 0 || width <= 0 || height <= 0) return;
  radius = std::min(radius, kMaxBlurRadius);
  for (int i = 0; i < iterations; ++i) BoxPass(pixels, pitch, width, height, radius, scratch);
}

void BoxBlur(SDL_Surface* frame, const SDL_Rect& area, int radius, int iterations, BlurScratch& scratch) {
  if (radius <= 0 || iterations <= 0) return;
  PixelArea view(frame, area);
  if (!view.valid()) return;
  BoxBlurPixels(view.row(0), view.pitch(), view.width(), view.height(), radius, iterations, scratch);
}

void DownsampledBlur(SDL_Surface* frame, const SDL_Rect& area, int downsample, int radius, int iterations,
                     BlurScratch& scratch) {
  if (downsample <= 0) return BoxBlur(frame, area, radius, iterations, scratch);
  if (radius <= 0 || iterations <= 0) return;
  PixelArea view(frame, area);
  if (!view.valid()) return;
  const int factor = 1 << std::min(downsample, 4);
  const int w = view.width(), h = view.height();
  const int sw = (w + factor - 1) / factor, sh = (h + factor - 1) / factor;
  scratch.small.resize(static_cast<size_t>(sw) * sh * 4);
  Shrink(view.row(0), view.pitch(), w, h, factor, scratch.small.data(), sw, sh);
  const int smallRadius = std::max(1, (radius + factor / 2) / factor);
  BoxBlurPixels(scratch.small.data(), sw * 4, sw, sh, smallRadius, iterations, scratch);
  Expand(scratch.small.data(), sw, sh, factor, view.row(0), view.pitch(), w, h, scratch);
}

}  // namespace halvion::effects

#include <atomic>

#include "platform/render/simd.h"
#include "platform/render/sprite_span.h"

#if defined(HALVION_AVX2_DISPATCH)
#include <immintrin.h>
#endif

namespace halvion::sprite_span {
namespace {

std::atomic<bool> allowed{true};

#if defined(HALVION_AVX2_DISPATCH)
#define HALVION_WIDE __attribute__((target("avx2")))

constexpr int kFraction = 16;  // fixed-point bits below the texel

// The same arithmetic as the four-pixel row, eight pixels at once: colour s·a + d·(255 − a)
// and alpha a + d·(255 − a), each divided by 255 and rounded.
HALVION_WIDE inline __m256i Div255(__m256i x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}
HALVION_WIDE inline __m256i Modulate8(__m256i s, __m256i tint) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = Div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), tint));
  const __m256i hi = Div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), tint));
  return _mm256_packus_epi16(lo, hi);
}
// Four pixels (widened) over four frame pixels.
HALVION_WIDE inline __m256i Over4(__m256i s, __m256i d) {
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m256i opaqueAlpha = _mm256_set1_epi64x(int64_t{255} << 48);
  s = _mm256_or_si256(s, opaqueAlpha);  // the alpha lane then yields a·255/255 = a
  const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  return Div255(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, rest)));
}
HALVION_WIDE inline __m256i Blend(__m256i s, __m256i frame) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = Over4(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(frame, zero));
  const __m256i hi = Over4(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(frame, zero));
  return _mm256_packus_epi16(lo, hi);
}
// Eight pixels over the frame: stored as they are when all are opaque, left out when all
// are clear, blended otherwise.
HALVION_WIDE inline void Put8(uint32_t* d, __m256i s) {
  const __m256i alpha = _mm256_and_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
  const __m256i opaque = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
  if (_mm256_movemask_epi8(opaque) == -1) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), s);
    return;
  }
  if (_mm256_testz_si256(alpha, alpha)) return;
  const __m256i frame = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), Blend(s, frame));
}
// The last pixels of a row: only the lanes in `mask` are read or written (a texel left
// out reads as clear and leaves its frame pixel as it was).
HALVION_WIDE inline void PutSome(uint32_t* d, __m256i s, __m256i mask) {
  const __m256i alpha = _mm256_and_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
  if (_mm256_testz_si256(alpha, alpha)) return;
  const __m256i frame = _mm256_maskload_epi32(reinterpret_cast<const int*>(d), mask);
  _mm256_maskstore_epi32(reinterpret_cast<int*>(d), mask, Blend(s, frame));
}

// Column in a lane's low half and row in its high half, then column + row · pitch in one
// multiply-add (`weights`: 1 and pitch), as the four-pixel row works it out.
template <bool kStepped>
HALVION_WIDE inline __m256i TexelIndex(__m256i us, __m256i vs, __m256i stepsU, __m256i stepsV, __m256i halfU,
                                       __m256i halfV, __m256i weights) {
  const __m256i rowMask = _mm256_set1_epi32(static_cast<int>(0xFFFF0000u));
  __m256i cell;
  if constexpr (kStepped) {
    const __m256i column = _mm256_srli_epi32(
        _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(us, kFraction), stepsU), halfU), kFraction);
    const __m256i row = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(vs, kFraction), stepsV), halfV);
    cell = _mm256_or_si256(column, _mm256_and_si256(row, rowMask));
  } else {
    cell = _mm256_or_si256(_mm256_srli_epi32(us, kFraction), _mm256_and_si256(vs, rowMask));
  }
  return _mm256_madd_epi16(cell, weights);
}

template <bool kTinted, bool kStepped>
HALVION_WIDE void WorkedOut8(uint32_t* d, int count, const Lookup& at, int32_t u, int32_t v, int32_t du,
                             int32_t dv, BlitTint tint) {
  const auto* corner = reinterpret_cast<const int*>(at.corner);
  const __m256i tints =
      _mm256_set1_epi64x(static_cast<int64_t>(tint.r) | static_cast<int64_t>(tint.g) << 16 |
                         static_cast<int64_t>(tint.b) << 32 | static_cast<int64_t>(tint.a) << 48);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  // Lanes past the row's end may wrap; they are never read.
  __m256i us = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(du)));
  __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(dv)));
  const __m256i du8 = _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(du) * 8u));
  const __m256i dv8 = _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(dv) * 8u));
  const __m256i stepsU = _mm256_set1_epi32(static_cast<int>(at.stepU)),
                stepsV = _mm256_set1_epi32(static_cast<int>(at.stepV));
  const __m256i halfU = _mm256_set1_epi32(static_cast<int>(at.stepU / 2)),
                halfV = _mm256_set1_epi32(static_cast<int>(at.stepV / 2));
  const __m256i weights = _mm256_set1_epi32(static_cast<int>((static_cast<uint32_t>(at.pitch) << 16) | 1u));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i s = _mm256_i32gather_epi32(
        corner, TexelIndex<kStepped>(us, vs, stepsU, stepsV, halfU, halfV, weights), 4);
    if constexpr (kTinted) s = Modulate8(s, tints);
    Put8(d + i, s);
    us = _mm256_add_epi32(us, du8);
    vs = _mm256_add_epi32(vs, dv8);
  }
  if (i < count) {
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
    __m256i s = _mm256_mask_i32gather_epi32(
        _mm256_setzero_si256(), corner, TexelIndex<kStepped>(us, vs, stepsU, stepsV, halfU, halfV, weights),
        mask, 4);
    if constexpr (kTinted) s = Modulate8(s, tints);
    PutSome(d + i, s, mask);
  }
}

// Upright at one texel a pixel: a row's texels lie side by side in the texture (the steps
// are one texel along and none down).
template <bool kTinted>
HALVION_WIDE void Right8(uint32_t* d, int count, const Lookup& at, int32_t u, int32_t v, int32_t /*du*/,
                         int32_t /*dv*/, BlitTint tint) {
  const auto* texels = reinterpret_cast<const int*>(at.rows[v >> kFraction] + at.columns[u >> kFraction]);
  const __m256i tints =
      _mm256_set1_epi64x(static_cast<int64_t>(tint.r) | static_cast<int64_t>(tint.g) << 16 |
                         static_cast<int64_t>(tint.b) << 32 | static_cast<int64_t>(tint.a) << 48);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i));
    if constexpr (kTinted) s = Modulate8(s, tints);
    Put8(d + i, s);
  }
  if (i < count) {
    const __m256i mask =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    __m256i s = _mm256_maskload_epi32(texels + i, mask);
    if constexpr (kTinted) s = Modulate8(s, tints);
    PutSome(d + i, s, mask);
  }
}

bool Supported() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
}
#endif

}  // namespace

Function WideWorkedOut(bool tinted, bool stepped) {
#if defined(HALVION_AVX2_DISPATCH)
  if (!allowed.load(std::memory_order_relaxed) || !Supported()) return nullptr;
  if (tinted) return stepped ? WorkedOut8<true, true> : WorkedOut8<true, false>;
  return stepped ? WorkedOut8<false, true> : WorkedOut8<false, false>;
#else
  (void)tinted, (void)stepped;
  return nullptr;
#endif
}

Function WideRight(bool tinted) {
#if defined(HALVION_AVX2_DISPATCH)
  if (!allowed.load(std::memory_order_relaxed) || !Supported()) return nullptr;
  return tinted ? Right8<true> : Right8<false>;
#else
  (void)tinted;
  return nullptr;
#endif
}

void AllowWide(bool allow) { allowed.store(allow, std::memory_order_relaxed); }

}  // namespace halvion::sprite_span

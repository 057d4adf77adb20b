#pragma once
// One RGBA32 pixel (R in the low byte) blended over another the way SDL's blend mode does:
// colour s·a + d·(255 − a), alpha a + d·(255 − a), each divided by 255 and rounded. The
// channels work side by side in the four 16-bit lanes of one 64-bit word.
#include <bit>
#include <cstdint>

namespace halvion::pixel_blend {

static_assert(std::endian::native == std::endian::little, "RGBA32 reads as R in the low byte");

inline constexpr uint64_t kLowBytes = 0x00FF00FF00FF00FFull;

inline uint64_t Spread(uint32_t p) {
  const uint64_t x = p;
  return (x & 0xFF) | ((x & 0xFF00) << 8) | ((x & 0xFF0000) << 16) | ((x & 0xFF000000) << 24);
}
inline uint32_t Pack(uint64_t lanes) {
  return static_cast<uint32_t>((lanes & 0xFF) | ((lanes >> 8) & 0xFF00) | ((lanes >> 16) & 0xFF0000) |
                               ((lanes >> 24) & 0xFF000000));
}
// Each lane (at most 65535 − 254 before the bias) divided by 255, rounded to nearest.
inline uint64_t Div255(uint64_t lanes) {
  lanes += 0x0080008000800080ull;
  return ((lanes + ((lanes >> 8) & kLowBytes)) >> 8) & kLowBytes;
}
inline uint32_t Div255(uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// `s` over `d` with alpha `a` (1..254).
inline uint32_t Over(uint32_t s, uint32_t d, uint32_t a) {
  const uint64_t src = Spread(s | 0xFF000000u);  // the alpha lane then yields a·255/255 = a
  return Pack(Div255(src * a + Spread(d) * (255 - a)));
}

// A pixel times a colour, channel by channel.
inline uint32_t Modulate(uint32_t s, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  const uint32_t mr = Div255((s & 0xFF) * r), mg = Div255(((s >> 8) & 0xFF) * g);
  const uint32_t mb = Div255(((s >> 16) & 0xFF) * b), ma = Div255((s >> 24) * a);
  return mr | (mg << 8) | (mb << 16) | (ma << 24);
}

// `s` (its own alpha) over the pixel at `d`.
inline void Put(uint32_t* d, uint32_t s) {
  const uint32_t a = s >> 24;
  if (a == 0) return;
  *d = a == 255 ? s : Over(s, *d, a);
}

}  // namespace halvion::pixel_blend

#pragma once
// An RGBA pixel spread into the four 16-bit lanes of one 64-bit word (channel i in bits
// 16i..16i+15), so sums and blends work on all four channels with one integer operation.
// Callers keep every lane below 65536.
#include <bit>
#include <cstdint>
#include <cstring>

namespace halvion::effects {

static_assert(std::endian::native == std::endian::little, "lanes follow the bytes' memory order");

inline constexpr uint64_t kLowBytes = 0x00FF00FF00FF00FFull;

inline uint64_t Spread(const uint8_t* pixel) {
  uint32_t v;
  std::memcpy(&v, pixel, 4);
  const uint64_t x = v;
  return (x & 0xFF) | ((x & 0xFF00) << 8) | ((x & 0xFF0000) << 16) | ((x & 0xFF000000) << 24);
}

// Lanes holding 0..255 back into a pixel.
inline void Pack(uint64_t lanes, uint8_t* pixel) {
  const uint32_t v = static_cast<uint32_t>((lanes & 0xFF) | ((lanes >> 8) & 0xFF00) |
                                           ((lanes >> 16) & 0xFF0000) | ((lanes >> 24) & 0xFF000000));
  std::memcpy(pixel, &v, 4);
}

// Bilinear blend of four pixels with weights 0..256 towards b / d (wx) and c / d (wy).
// Rounds each stage down, so results may sit one level below the exact blend.
inline void Blend4(const uint8_t* a, const uint8_t* b, const uint8_t* c, const uint8_t* d, uint32_t wx,
                   uint32_t wy, uint8_t* out) {
  const uint64_t upper = ((Spread(a) * (256 - wx) + Spread(b) * wx) >> 8) & kLowBytes;
  const uint64_t lower = ((Spread(c) * (256 - wx) + Spread(d) * wx) >> 8) & kLowBytes;
  Pack(((upper * (256 - wy) + lower * wy + 0x0080008000800080ull) >> 8) & kLowBytes, out);
}

}  // namespace halvion::effects

/*
 * Cuts a rectangle to the frame and fills it row by row with one pixel value.
 */
#include "platform/render/solid_fill.h"

#include <algorithm>

#include "platform/render/simd.h"

namespace halvion {

void FillSolid(SDL_Surface* frame, SDL_Rect rect, uint32_t pixel) {
  if (!frame) return;
  // A rect with x = -10 and w = 30 becomes columns 0 to 19, a count of 20.
  const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  const int x1 = std::min(rect.x + rect.w, frame->w), y1 = std::min(rect.y + rect.h, frame->h);
  if (x0 >= x1 || y0 >= y1) return;
  const int count = x1 - x0;
#if defined(HALVION_SSE2)
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
#endif
  for (int y = y0; y < y1; ++y) {
    uint32_t* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) +
                                              static_cast<ptrdiff_t>(y) * frame->pitch) +
                  x0;
    int i = 0;
#if defined(HALVION_SSE2)
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), four);
#endif
    // Finishes the row: of 10 pixels, two SSE2 stores write 8 and this loop the last 2; without
    // SSE2 it writes them all.
    for (; i < count; ++i) d[i] = pixel;
  }
}

}  // namespace halvion

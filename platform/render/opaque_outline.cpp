#include "platform/render/opaque_outline.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace halvion {

OpaqueOutline OpaqueOutline::Of(const SDL_Surface* picture, SDL_Rect region) {
  OpaqueOutline out;
  if (!picture || !picture->pixels) return out;
  const int x0 = std::max(region.x, 0), y0 = std::max(region.y, 0);
  const int x1 = std::min(region.x + region.w, picture->w), y1 = std::min(region.y + region.h, picture->h);
  // The largest value over the region's showing texel squares of u, v, u + v and u − v, and of
  // their negatives: a square's corners are (x, y) to (x + 1, y + 1).
  constexpr int kLow = std::numeric_limits<int>::min() / 4;
  int most[8] = {kLow, kLow, kLow, kLow, kLow, kLow, kLow, kLow};
  auto shows = [&](const uint8_t* row, int x) { return row[x * 4 + 3] != 0; };  // RGBA32: alpha last
  for (int y = y0; y < y1; ++y) {
    const auto* row =
        static_cast<const uint8_t*>(picture->pixels) + static_cast<ptrdiff_t>(y) * picture->pitch;
    int first = x0;
    while (first < x1 && !shows(row, first)) ++first;
    if (first == x1) continue;
    int last = x1 - 1;
    while (!shows(row, last)) --last;
    const int values[8] = {last + 1,     -first,       y + 1,        -y,
                           last + y + 2, -(first + y), last + 1 - y, y + 1 - first};
    for (int i = 0; i < 8; ++i) most[i] = std::max(most[i], values[i]);
    out.empty = false;
  }
  if (out.empty) return out;
  out.uHi = most[0];
  out.uLo = -most[1];
  out.vHi = most[2];
  out.vLo = -most[3];
  const double directions[4][2] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
  for (int i = 0; i < 4; ++i)
    out.slanted[i] = Side{directions[i][0], directions[i][1], static_cast<double>(most[4 + i])};
  return out;
}

}  // namespace halvion

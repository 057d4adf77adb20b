#include "platform/render/triangle_fill.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/pixel_blend.h"

namespace halvion {
namespace {

// One edge from a to b as a line function E(x, y) = ax·x + by(y): positive on the triangle's
// side. `owns` says whether pixel centres exactly on it belong to this triangle: the same edge
// walked the other way (by the neighbour) gives the opposite answer.
struct Edge {
  double dx, dy;  // b − a
  Vector2 a;
  bool owns;
  // E at (x, yc) = slope · x + offset(yc)
  double slope() const { return -dy; }
  double offset(double yc) const { return dx * (yc - a.y) + dy * a.x; }
};

Edge MakeEdge(Vector2 a, Vector2 b) {
  Edge e{static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y, a, false};
  e.owns = e.slope() > 0 || (e.slope() == 0 && e.dx > 0);
  return e;
}

}  // namespace

void FillTriangle(SDL_Surface* target, const SDL_Rect& clip, const FillCorner corners[3]) {
  if (!target) return;
  FillCorner c[3] = {corners[0], corners[1], corners[2]};
  auto cross = [](Vector2 o, Vector2 p, Vector2 q) {
    return (static_cast<double>(p.x) - o.x) * (static_cast<double>(q.y) - o.y) -
           (static_cast<double>(p.y) - o.y) * (static_cast<double>(q.x) - o.x);
  };
  double area = cross(c[0].at, c[1].at, c[2].at);
  if (std::fabs(area) < 1e-9) return;
  if (area < 0) {
    std::swap(c[1], c[2]);
    area = -area;
  }
  // Edge i runs from corner i to i + 1; its value over the area is the weight of corner i + 2.
  const Edge edges[3] = {MakeEdge(c[0].at, c[1].at), MakeEdge(c[1].at, c[2].at), MakeEdge(c[2].at, c[0].at)};
  const int weightOf[3] = {2, 0, 1};

  const int clipX0 = std::max(clip.x, 0), clipX1 = std::min(clip.x + clip.w, target->w);
  const int clipY0 = std::max(clip.y, 0), clipY1 = std::min(clip.y + clip.h, target->h);
  const float top = std::min({c[0].at.y, c[1].at.y, c[2].at.y});
  const float bottom = std::max({c[0].at.y, c[1].at.y, c[2].at.y});
  const int y0 = std::max(clipY0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(clipY1, static_cast<int>(std::ceil(bottom)));
  if (clipX0 >= clipX1) return;

  // Colour channels as a function of the pixel: Σ weight_i(x, yc) · colour_i.
  auto channel = [&](int corner, int k) {
    const BlitTint& t = c[corner].colour;
    return static_cast<double>(k == 0 ? t.r : k == 1 ? t.g : k == 2 ? t.b : t.a);
  };
  for (int y = y0; y < y1; ++y) {
    const double yc = y + 0.5;
    double from = clipX0, to = clipX1;  // pixel columns [from, to)
    for (const Edge& e : edges) {
      const double slope = e.slope(), offset = e.offset(yc);
      if (slope == 0) {
        if (offset < 0 || (offset == 0 && !e.owns)) to = from;
        continue;
      }
      // The centre x + 0.5 is on the inside from the crossing t on.
      const double t = -offset / slope - 0.5;
      if (slope > 0) {
        from = std::max(from, e.owns ? std::ceil(t) : std::floor(t) + 1);
      } else {
        to = std::min(to, e.owns ? std::floor(t) + 1 : std::ceil(t));
      }
    }
    if (from >= to) continue;
    const int x0 = static_cast<int>(from), x1 = static_cast<int>(to);
    // Each channel along the row: start at x0 + 0.5, step per pixel.
    double value[4], step[4];
    for (int k = 0; k < 4; ++k) {
      value[k] = 0;
      step[k] = 0;
      for (int i = 0; i < 3; ++i) {
        const double w = channel(weightOf[i], k) / area;
        value[k] += w * (edges[i].slope() * (x0 + 0.5) + edges[i].offset(yc));
        step[k] += w * edges[i].slope();
      }
    }
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                          static_cast<ptrdiff_t>(y) * target->pitch) +
              x0;
    for (int x = x0; x < x1; ++x, ++d) {
      uint32_t pixel = 0;
      for (int k = 0; k < 4; ++k) {
        const double v = std::clamp(value[k], 0.0, 255.0);
        pixel |= static_cast<uint32_t>(v + 0.5) << (8 * k);
        value[k] += step[k];
      }
      pixel_blend::Put(d, pixel);
    }
  }
}

}  // namespace halvion

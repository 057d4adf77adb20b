#include "platform/render/draw_context.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/frame.h"

namespace halvion {
namespace {
// Tiles per axis at most; a larger scale is drawn with this many repeats.
constexpr int kMaxTiles = 64;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }

// Cuts [0, 1] of the quad into pieces where the repeated texture coordinate wraps.
// Each piece gives the quad parameter range and the texture coordinate range (0..1) inside it.
struct Piece {
  float a, b;    // quad parameter
  float ta, tb;  // texture coordinate within one repeat
};
std::vector<Piece> Pieces(float scale, float offset, bool flip) {
  std::vector<Piece> out;
  auto coord = [&](float s) { return (flip ? 1 - s : s) * scale + offset; };
  float u0 = coord(0), u1 = coord(1);
  float lo = std::min(u0, u1), hi = std::max(u0, u1);
  if (hi - lo < 1e-6f) {
    float f = lo - std::floor(lo);
    out.push_back({0, 1, f, f});
    return out;
  }
  // Break points in u, then map back to s.
  std::vector<float> cuts{0.f};
  for (float k = std::floor(lo) + 1; k < hi && static_cast<int>(cuts.size()) < kMaxTiles; k += 1) {
    float s = (k - offset) / scale;
    if (flip) s = 1 - s;
    cuts.push_back(Mathf::Clamp01(s));
  }
  cuts.push_back(1.f);
  std::sort(cuts.begin(), cuts.end());
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    float a = cuts[i], b = cuts[i + 1];
    if (b - a < 1e-6f) continue;
    float mid = coord((a + b) / 2);
    float base = std::floor(mid);
    out.push_back({a, b, coord(a) - base, coord(b) - base});
  }
  return out;
}
enum class QuadKind { Copy, TurnedUpright, Triangles };

bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }
bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Corners run around the quad (0 → 1 → 2 → 3).
QuadKind ClassifyQuad(const SDL_Vertex v[4], bool textured) {
  const SDL_FPoint &p0 = v[0].position, &p1 = v[1].position, &p2 = v[2].position, &p3 = v[3].position;
  bool edge01Horizontal = Near(p0.y, p1.y) && Near(p2.y, p3.y) && Near(p1.x, p2.x) && Near(p3.x, p0.x);
  bool edge01Vertical = Near(p0.x, p1.x) && Near(p2.x, p3.x) && Near(p1.y, p2.y) && Near(p3.y, p0.y);
  if (!edge01Horizontal && !edge01Vertical) return QuadKind::Triangles;
  for (int i = 1; i < 4; ++i)
    if (!SameColor(v[0].color, v[i].color)) return QuadKind::Triangles;
  if (!textured) return QuadKind::Copy;
  // The picture must run along the screen's axes: u changes only along horizontal edges.
  const SDL_FPoint &t0 = v[0].tex_coord, &t1 = v[1].tex_coord, &t3 = v[3].tex_coord;
  bool alongU =
      edge01Horizontal ? (Near(t0.y, t1.y) && Near(t0.x, t3.x)) : (Near(t0.x, t1.x) && Near(t0.y, t3.y));
  return alongU ? QuadKind::Copy : QuadKind::TurnedUpright;
}

int TopLeftCorner(const SDL_Vertex v[4]) {
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (v[i].position.x + v[i].position.y < v[best].position.x + v[best].position.y) best = i;
  return best;
}
}  // namespace

SDL_Color ToSdlColor(Color c) { return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

SDL_Texture* DrawContext::Upload(const std::shared_ptr<Texture>& texture) {
  return frame_.TextureFor(texture);
}

void DrawContext::Quad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uv[4],
                       const SDL_Color colors[4]) {
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = SDL_FPoint{corners[i].x, corners[i].y};
    v[i].color = colors[i];
    v[i].tex_coord = SDL_FPoint{uv[i].x, uv[i].y};
  }
  int first = 0;
  switch (ClassifyQuad(v, texture != nullptr)) {
    case QuadKind::Copy:
      // SDL's software renderer turns an upright, evenly coloured quad into a plain copy
      // (many times faster than filling triangles) when the quad starts at its top-left
      // corner; whole pixels keep that copy from being rescaled.
      for (SDL_Vertex& p : v) p.position = SDL_FPoint{std::round(p.position.x), std::round(p.position.y)};
      first = TopLeftCorner(v);
      break;
    case QuadKind::TurnedUpright:
      // Upright on the screen but with its picture turned a quarter: SDL would copy it
      // unturned, so the quad is kept a hair off upright and drawn as triangles.
      v[0].position.x += 0.01f;
      break;
    case QuadKind::Triangles:
      break;
  }
  const int a = first, b = (first + 1) % 4, c = (first + 2) % 4, d = (first + 3) % 4;
  const int indices[6] = {a, b, c, a, c, d};
  SDL_RenderGeometry(frame_.sdl(), texture, v, 4, indices, 6);
}

void DrawContext::Quad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uv[4], SDL_Color color) {
  SDL_Color colors[4] = {color, color, color, color};
  Quad(texture, corners, uv, colors);
}

void DrawContext::TiledQuad(SDL_Texture* texture, int textureWidth, int textureHeight, const SDL_Rect& region,
                            const Vector2 corners[4], const Tiling& tiling, SDL_Color color) {
  const float tw = static_cast<float>(std::max(textureWidth, 1)),
              th = static_cast<float>(std::max(textureHeight, 1));
  const float rx = region.x / tw, rw = region.w / tw;
  // Region v runs down the texture; tiling coordinates run up from the region's bottom.
  const float rBottom = (region.y + region.h) / th, rh = region.h / th;
  const Vector2 origin = corners[0], alongS = corners[1] - corners[0], alongT = corners[3] - corners[0];
  auto at = [&](float s, float t) { return origin + alongS * s + alongT * t; };

  for (const Piece& ps : Pieces(tiling.scale.x, tiling.offset.x, tiling.flipX)) {
    for (const Piece& pt : Pieces(tiling.scale.y, tiling.offset.y, tiling.flipY)) {
      Vector2 c[4] = {at(ps.a, pt.a), at(ps.b, pt.a), at(ps.b, pt.b), at(ps.a, pt.b)};
      float ua = rx + ps.ta * rw, ub = rx + ps.tb * rw;
      float va = rBottom - pt.ta * rh, vb = rBottom - pt.tb * rh;
      Vector2 uv[4] = {{ua, va}, {ub, va}, {ub, vb}, {ua, vb}};
      Quad(texture, c, uv, color);
    }
  }
}

}  // namespace halvion

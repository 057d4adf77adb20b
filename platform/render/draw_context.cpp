#include "platform/render/draw_context.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/frame.h"
#include "platform/render/sprite_blit.h"
#include "platform/render/texture.h"
#include "platform/render/triangle_fill.h"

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
// Copy: upright with the picture the right way round. Mirrored: upright, the picture
// mirrored or half turned (SDL fills those as triangles). TurnedUpright: upright, the
// picture a quarter turned. Triangles: anything else.
enum class QuadKind { Copy, Mirrored, TurnedUpright, Triangles };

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
  if (!alongU) return QuadKind::TurnedUpright;
  // The right way round: u grows to the right and v downwards on the screen.
  const bool straight = edge01Horizontal
                            ? (t1.x - t0.x) * (p1.x - p0.x) > 0 && (t3.y - t0.y) * (p3.y - p0.y) > 0
                            : (t3.x - t0.x) * (p3.x - p0.x) > 0 && (t1.y - t0.y) * (p1.y - p0.y) > 0;
  return straight ? QuadKind::Copy : QuadKind::Mirrored;
}

int TopLeftCorner(const SDL_Vertex v[4]) {
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (v[i].position.x + v[i].position.y < v[best].position.x + v[best].position.y) best = i;
  return best;
}
bool EvenColor(const SDL_Vertex v[4]) {
  for (int i = 1; i < 4; ++i)
    if (!SameColor(v[0].color, v[i].color)) return false;
  return true;
}

// True when the quad's box misses the clip rectangle (or the frame when nothing clips).
bool OutsideClip(SDL_Renderer* sdl, const SDL_Vertex v[4]) {
  SDL_Rect clip;
  if (SDL_RenderIsClipEnabled(sdl)) {
    SDL_RenderGetClipRect(sdl, &clip);
  } else {
    clip = SDL_Rect{0, 0, 0, 0};
    SDL_GetRendererOutputSize(sdl, &clip.w, &clip.h);
  }
  float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, v[i].position.x);
    maxX = std::max(maxX, v[i].position.x);
    minY = std::min(minY, v[i].position.y);
    maxY = std::max(maxY, v[i].position.y);
  }
  return maxX < clip.x || maxY < clip.y || minX > clip.x + clip.w || minY > clip.y + clip.h;
}

// Texture coordinates within this many texture pixels of a whole pixel count as whole.
constexpr float kPixelSlack = 0.01f;
bool NearWhole(float v) { return std::fabs(v - std::round(v)) < kPixelSlack; }
}  // namespace

SDL_Color ToSdlColor(Color c) { return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

void DrawContext::Quad(const std::shared_ptr<Texture>& texture, const Vector2 corners[4], const Vector2 uv[4],
                       const SDL_Color colors[4]) {
  DrawQuad(texture, corners, uv, colors, drawing_ != QuadDrawing::SdlTriangles);
}

void DrawContext::DrawQuad(const std::shared_ptr<Texture>& picture, const Vector2 corners[4],
                           const Vector2 uv[4], const SDL_Color colors[4], bool turnedCopy) {
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = SDL_FPoint{corners[i].x, corners[i].y};
    v[i].color = colors[i];
    v[i].tex_coord = SDL_FPoint{uv[i].x, uv[i].y};
  }
  if (OutsideClip(frame_.sdl(), v)) return;
  const QuadKind kind = ClassifyQuad(v, picture != nullptr);
  if (picture && drawing_ == QuadDrawing::Blit && EvenColor(v) &&
      Blit(*picture, v, kind == QuadKind::Copy, kind == QuadKind::Mirrored, turnedCopy))
    return;
  if (!picture && drawing_ == QuadDrawing::Blit) {
    Fill(v, kind == QuadKind::Copy);
    return;
  }
  SDL_Texture* texture = picture ? frame_.TextureFor(picture) : nullptr;
  if (picture && !texture) return;
  if (kind != QuadKind::Copy && texture && turnedCopy && EvenColor(v) && TurnedCopy(texture, v)) return;
  int first = 0;
  switch (kind) {
    case QuadKind::Copy:
    case QuadKind::Mirrored:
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

bool DrawContext::TurnedCopy(SDL_Texture* texture, const SDL_Vertex v[4]) {
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
  const SDL_FPoint &p0 = v[0].position, &p1 = v[1].position, &p2 = v[2].position, &p3 = v[3].position;
  const float ax = p1.x - p0.x, ay = p1.y - p0.y;  // along the picture's bottom edge
  const float bx = p3.x - p0.x, by = p3.y - p0.y;  // up the picture's left edge
  const float w = std::hypot(ax, ay), h = std::hypot(bx, by);
  if (w < 1 || h < 1) return false;
  // Only a rectangle can be copied: the far corner closes it, and its edges meet square to
  // within half a pixel (a parent's uneven scale under a turn skews it).
  if (std::fabs(p0.x + p2.x - p1.x - p3.x) > 0.5f || std::fabs(p0.y + p2.y - p1.y - p3.y) > 0.5f)
    return false;
  if (std::fabs(ax * bx + ay * by) / std::min(w, h) > 0.5f) return false;

  // The picture must be a whole-pixel region of the texture running along its axes:
  // u changes only along the bottom edge, v only up the left edge.
  const SDL_FPoint &t0 = v[0].tex_coord, &t1 = v[1].tex_coord, &t2 = v[2].tex_coord, &t3 = v[3].tex_coord;
  const float u0 = t0.x * tw, u1 = t1.x * tw, vBottom = t0.y * th, vTop = t3.y * th;
  auto same = [](float a, float b) { return std::fabs(a - b) < kPixelSlack; };
  if (!same(t1.y * th, vBottom) || !same(t3.x * tw, u0) || !same(t2.x * tw, u1) || !same(t2.y * th, vTop))
    return false;
  if (!NearWhole(u0) || !NearWhole(u1) || !NearWhole(vBottom) || !NearWhole(vTop)) return false;
  SDL_Rect source{static_cast<int>(std::lround(std::min(u0, u1))),
                  static_cast<int>(std::lround(std::min(vBottom, vTop))),
                  static_cast<int>(std::lround(std::fabs(u1 - u0))),
                  static_cast<int>(std::lround(std::fabs(vTop - vBottom)))};
  if (source.w <= 0 || source.h <= 0 || source.x < 0 || source.y < 0 || source.x + source.w > tw ||
      source.y + source.h > th)
    return false;

  // Where the texture's own right (+x) and down (+y) point on the screen (y down).
  const float sx = u1 > u0 ? 1.f : -1.f, sy = vBottom > vTop ? -1.f : 1.f;
  const float rightX = sx * ax / w, rightY = sx * ay / w;
  const float downX = sy * bx / h, downY = sy * by / h;
  // SDL mirrors the picture first, then turns it clockwise on the screen. A mirrored
  // mapping takes a horizontal flip; the turn then carries the flipped right (-right).
  const bool mirrored = rightX * downY - rightY * downX < 0;
  double angle = mirrored ? std::atan2(-rightY, -rightX) : std::atan2(rightY, rightX);
  angle *= 180.0 / M_PI;
  // Exact quarter turns take the rotator's faster whole-pixel path.
  const double quarter = std::round(angle / 90) * 90;
  if (std::fabs(angle - quarter) < 0.01) angle = quarter;

  // SDL places the copy at whole pixels; the turn is about the rectangle's centre.
  const float cx = (p0.x + p2.x) / 2, cy = (p0.y + p2.y) / 2;
  const float dw = std::max(1.f, std::round(w)), dh = std::max(1.f, std::round(h));
  const SDL_FRect dest{std::round(cx - dw / 2), std::round(cy - dh / 2), dw, dh};
  const SDL_FPoint centre{dw / 2, dh / 2};

  Uint8 r = 255, g = 255, b = 255, alpha = 255;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &alpha);
  const SDL_Color c = v[0].color;
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  const int result = SDL_RenderCopyExF(frame_.sdl(), texture, &source, &dest, angle, &centre,
                                       mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, alpha);
  return result == 0;
}

bool DrawContext::Blit(const Texture& texture, SDL_Vertex v[4], bool upright, bool mirrored,
                       bool turnedCopy) {
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  const SDL_FPoint &p0 = v[0].position, &p1 = v[1].position, &p2 = v[2].position, &p3 = v[3].position;
  const SDL_FPoint &t0 = v[0].tex_coord, &t1 = v[1].tex_coord, &t2 = v[2].tex_coord, &t3 = v[3].tex_coord;
  // The fourth corner must close the parallelogram, on the frame and in the texture.
  if (std::fabs(p0.x + p2.x - p1.x - p3.x) > 0.5f || std::fabs(p0.y + p2.y - p1.y - p3.y) > 0.5f)
    return false;
  if (std::fabs((t0.x + t2.x - t1.x - t3.x) * tw) > 0.5f ||
      std::fabs((t0.y + t2.y - t1.y - t3.y) * th) > 0.5f)
    return false;
  BlitPlacement placement;
  placement.texOrigin = {t0.x * tw, t0.y * th};
  placement.texAlongU = {t1.x * tw, t1.y * th};
  placement.texAlongV = {t3.x * tw, t3.y * th};
  const float ax = p1.x - p0.x, ay = p1.y - p0.y, bx = p3.x - p0.x, by = p3.y - p0.y;
  const float w = std::hypot(ax, ay), h = std::hypot(bx, by);
  const bool wholeTexels = NearWhole(placement.texOrigin.x) && NearWhole(placement.texOrigin.y) &&
                           NearWhole(placement.texAlongU.x) && NearWhole(placement.texAlongU.y) &&
                           NearWhole(placement.texAlongV.x) && NearWhole(placement.texAlongV.y);
  if (upright || (mirrored && !(turnedCopy && wholeTexels))) {
    // Upright pictures land on whole pixels and are resized cell by cell, as SDL's copies are.
    placement.origin = {std::round(p0.x), std::round(p0.y)};
    placement.alongU = {std::round(p1.x), std::round(p1.y)};
    placement.alongV = {std::round(p3.x), std::round(p3.y)};
    if (wholeTexels) {
      const Vector2 u = placement.alongU - placement.origin, v = placement.alongV - placement.origin;
      placement.gridWidth = static_cast<int>(std::fabs(u.x) + std::fabs(u.y));
      placement.gridHeight = static_cast<int>(std::fabs(v.x) + std::fabs(v.y));
    }
  } else if (turnedCopy && wholeTexels && w >= 1 && h >= 1 &&
             std::fabs(ax * bx + ay * by) / std::min(w, h) <= 0.5f) {
    // A turned rectangle is placed as SDL turns a copy: resized to whole pixels first, its
    // unturned box on whole pixels, turned about its centre.
    const float dw = std::round(w), dh = std::round(h);
    const float cx = std::round((p0.x + p2.x) / 2 - dw / 2) + dw / 2;
    const float cy = std::round((p0.y + p2.y) / 2 - dh / 2) + dh / 2;
    const Vector2 alongU{ax / w * dw, ay / w * dw}, alongV{bx / h * dh, by / h * dh};
    placement.origin = Vector2{cx, cy} - alongU * 0.5f - alongV * 0.5f;
    placement.alongU = placement.origin + alongU;
    placement.alongV = placement.origin + alongV;
    placement.gridWidth = static_cast<int>(dw);
    placement.gridHeight = static_cast<int>(dh);
    // Off quarter turns SDL's rotator picks the cell half a cell back along the copy's own
    // axes (forward along a mirrored one); quarter turns move whole cells.
    const float rightX = ax / w * (placement.texAlongU.x > placement.texOrigin.x ? 1 : -1);
    const float rightY = ay / w * (placement.texAlongU.x > placement.texOrigin.x ? 1 : -1);
    const float quarter = std::fabs(std::remainder(std::atan2(rightY, rightX) * 180 / M_PI, 90.0));
    if (quarter > 0.01f) {
      // SDL mirrors the copy when the picture shows mirrored on the screen.
      const float tu = placement.texAlongU.x - placement.texOrigin.x;
      const float tv = placement.texAlongV.y - placement.texOrigin.y;
      const bool flipped = tu * tv * (ax * by - ay * bx) < 0;
      placement.cellOffset = {flipped ? 0.5f : -0.5f, -0.5f};
    }
  } else {
    // Skewed, or a repeated picture: placed as it is.
    placement.origin = {p0.x, p0.y};
    placement.alongU = {p1.x, p1.y};
    placement.alongV = {p3.x, p3.y};
  }
  const SDL_Rect clip = Clip();
  // What SDL has queued lies under this picture.
  frame_.Flush();
  const SDL_Color c = v[0].color;
  // The texels the placement can read: the whole pixels around its texture corners (the
  // fourth closing the parallelogram, as the blit closes it).
  const Vector2 ta = placement.texOrigin, tb = placement.texAlongU, tc = placement.texAlongV;
  const double us[4] = {ta.x, tb.x, tc.x, static_cast<double>(tb.x) + tc.x - ta.x};
  const double vs[4] = {ta.y, tb.y, tc.y, static_cast<double>(tb.y) + tc.y - ta.y};
  auto whole = [](double v, double size) { return static_cast<int>(std::clamp(v, 0.0, size)); };
  const int u0 = whole(std::floor(*std::min_element(us, us + 4)), tw);
  const int v0 = whole(std::floor(*std::min_element(vs, vs + 4)), th);
  const int u1 = whole(std::ceil(*std::max_element(us, us + 4)), tw);
  const int v1 = whole(std::ceil(*std::max_element(vs, vs + 4)), th);
  const OpaqueOutline outline = texture.OutlineOf(SDL_Rect{u0, v0, u1 - u0, v1 - v0});
  return BlitPicture(frame_.surface(), clip, texture.surface(), placement, BlitTint{c.r, c.g, c.b, c.a},
                     &outline);
}

void DrawContext::Fill(const SDL_Vertex v[4], bool upright) {
  auto corner = [&](int i) {
    const SDL_Color c = v[i].color;
    // Corners on whole pixels, as SDL places them: an upright, evenly coloured quad is
    // rounded (SDL fills it as a rectangle), triangles truncated.
    const SDL_FPoint p = v[i].position;
    const Vector2 at = upright ? Vector2{std::round(p.x), std::round(p.y)}
                               : Vector2{static_cast<float>(static_cast<int>(p.x)),
                                         static_cast<float>(static_cast<int>(p.y))};
    return FillCorner{at, BlitTint{c.r, c.g, c.b, c.a}};
  };
  const FillCorner first[3] = {corner(0), corner(1), corner(2)},
                   second[3] = {corner(0), corner(2), corner(3)};
  const SDL_Rect clip = Clip();
  frame_.Flush();
  FillTriangle(frame_.surface(), clip, first);
  FillTriangle(frame_.surface(), clip, second);
}

SDL_Rect DrawContext::Clip() const {
  SDL_Rect clip{0, 0, frame_.width(), frame_.height()};
  if (SDL_RenderIsClipEnabled(frame_.sdl())) SDL_RenderGetClipRect(frame_.sdl(), &clip);
  return clip;
}

void DrawContext::Quad(const std::shared_ptr<Texture>& texture, const Vector2 corners[4], const Vector2 uv[4],
                       SDL_Color color) {
  SDL_Color colors[4] = {color, color, color, color};
  Quad(texture, corners, uv, colors);
}

void DrawContext::TiledQuad(const std::shared_ptr<Texture>& texture, const SDL_Rect& region,
                            const Vector2 corners[4], const Tiling& tiling, SDL_Color color) {
  if (!texture) return;
  const float tw = static_cast<float>(std::max(texture->width(), 1)),
              th = static_cast<float>(std::max(texture->height(), 1));
  const float rx = region.x / tw, rw = region.w / tw;
  // Region v runs down the texture; tiling coordinates run up from the region's bottom.
  const float rBottom = (region.y + region.h) / th, rh = region.h / th;
  const Vector2 origin = corners[0], alongS = corners[1] - corners[0], alongT = corners[3] - corners[0];
  auto at = [&](float s, float t) { return origin + alongS * s + alongT * t; };

  const std::vector<Piece> across = Pieces(tiling.scale.x, tiling.offset.x, tiling.flipX);
  const std::vector<Piece> up = Pieces(tiling.scale.y, tiling.offset.y, tiling.flipY);
  // Repeats are filled as triangles when turned: turned copies of the pieces, each placed
  // at whole pixels, could leave seams between them.
  const bool turnedCopy = drawing_ != QuadDrawing::SdlTriangles && across.size() == 1 && up.size() == 1;
  const SDL_Color colors[4] = {color, color, color, color};
  for (const Piece& ps : across) {
    for (const Piece& pt : up) {
      Vector2 c[4] = {at(ps.a, pt.a), at(ps.b, pt.a), at(ps.b, pt.b), at(ps.a, pt.b)};
      float ua = rx + ps.ta * rw, ub = rx + ps.tb * rw;
      float va = rBottom - pt.ta * rh, vb = rBottom - pt.tb * rh;
      Vector2 uv[4] = {{ua, va}, {ub, va}, {ub, vb}, {ua, vb}};
      DrawQuad(texture, c, uv, colors, turnedCopy);
    }
  }
}

}  // namespace halvion

// The outline of a picture's showing texels and the rows a blit cuts to it: every showing
// texel stays inside, clear corners fall outside, a blit cut to the outline draws exactly what
// it draws without one, and the frame loop finds the outline of the region a sprite shows,
// again after the picture changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/render/opaque_outline.h"
#include "platform/render/sprite_blit.h"
#include "tests/platform/render_test_frame.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

SurfacePtr Picture(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(s.get(), nullptr, 0);
  return s;
}
uint8_t* Texel(SDL_Surface* s, int x, int y) {
  return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}
void Paint(SDL_Surface* s, int x, int y, uint8_t alpha) {
  uint8_t* p = Texel(s, x, y);
  p[0] = static_cast<uint8_t>(x * 37 + y * 11);
  p[1] = static_cast<uint8_t>(x * 5 + 90);
  p[2] = static_cast<uint8_t>(y * 9 + 30);
  p[3] = alpha;
}

bool Holds(const OpaqueOutline& o, double u, double v) {
  if (u < o.uLo || u > o.uHi || v < o.vLo || v > o.vHi) return false;
  for (const OpaqueOutline::Side& s : o.slanted)
    if (s.a * u + s.b * v > s.c) return false;
  return true;
}

// A diamond of showing texels (faint at its rim) inside a clear margin, on a sheet whose
// other texels show too.
constexpr int kSheetW = 64, kSheetH = 48;
const SDL_Rect kRegion{10, 6, 40, 32};
SurfacePtr DiamondSheet() {
  SurfacePtr s = Picture(kSheetW, kSheetH);
  for (int y = 0; y < kSheetH; ++y)
    for (int x = 0; x < kSheetW; ++x) {
      const SDL_Point p{x, y};
      if (!SDL_PointInRect(&p, &kRegion)) {
        Paint(s.get(), x, y, 255);
        continue;
      }
      const int distance = std::abs(x - 31) + std::abs(y - 21);
      if (distance <= 11) Paint(s.get(), x, y, distance == 11 ? 1 : distance > 8 ? 140 : 255);
    }
  return s;
}

TEST(OpaqueOutline, HoldsEveryShowingTexelAndCutsClearCorners) {
  struct Case {
    const char* what;
    std::vector<SDL_Point> showing;  // texels with alpha above 0 (1 at the first)
    SDL_Rect region;
    std::vector<SDL_FPoint> outside;  // points that must fall outside
  };
  const Case cases[] = {
      {"one texel", {{7, 5}}, {0, 0, 16, 12}, {{6.9f, 5.5f}, {8.1f, 5.5f}, {7.5f, 4.9f}, {7.5f, 6.1f}}},
      {"a diagonal line cuts the other corners",
       {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}},
       {0, 0, 16, 12},
       {{2.5f, 6.5f}, {6.5f, 2.5f}}},
      {"an anti-diagonal line",
       {{9, 1}, {8, 2}, {7, 3}, {6, 4}},
       {0, 0, 16, 12},
       {{6.5f, 1.5f}, {9.5f, 4.5f}}},
      {"texels outside the region are left out",
       {{1, 1}, {12, 9}, {14, 3}},
       {10, 8, 6, 4},
       {{1.5f, 1.5f}, {14.5f, 3.5f}, {10.5f, 11.5f}}},
      {"a region past the picture's edge",
       {{15, 11}, {0, 11}},
       {8, 6, 20, 20},
       {{8.5f, 6.5f}, {0.5f, 11.5f}}},
  };
  for (const Case& c : cases) {
    SurfacePtr s = Picture(16, 12);
    bool first = true;
    for (SDL_Point p : c.showing) {
      Paint(s.get(), p.x, p.y, first ? 1 : 255);
      first = false;
    }
    const OpaqueOutline o = OpaqueOutline::Of(s.get(), c.region);
    ASSERT_FALSE(o.empty) << c.what;
    for (SDL_Point p : c.showing) {
      const SDL_Rect inside{std::max(c.region.x, 0), std::max(c.region.y, 0), c.region.w, c.region.h};
      if (!SDL_PointInRect(&p, &inside)) continue;
      for (int corner = 0; corner < 4; ++corner)
        EXPECT_TRUE(Holds(o, p.x + corner % 2, p.y + corner / 2))
            << c.what << ": texel " << p.x << "," << p.y << " corner " << corner;
    }
    for (SDL_FPoint p : c.outside) EXPECT_FALSE(Holds(o, p.x, p.y)) << c.what << ": " << p.x << "," << p.y;
  }
  SurfacePtr clear = Picture(8, 8);
  Paint(clear.get(), 7, 7, 255);
  EXPECT_TRUE(OpaqueOutline::Of(clear.get(), SDL_Rect{0, 0, 7, 7}).empty) << "only a texel outside shows";
  EXPECT_TRUE(OpaqueOutline::Of(clear.get(), SDL_Rect{9, 9, 4, 4}).empty) << "a region off the picture";
}

// Placements of every kind the game makes: turned at one texel a pixel, turned copies
// resized to a grid (with the rotator's half-cell offsets), upright, eighth-turned (an
// outline side then runs along the frame rows) and mirrored grids, skewed and shrunk ones,
// tinted or not, some across the frame's edges and the clip.
TEST(OpaqueOutline, BlitCutToTheOutlineDrawsExactlyWhatItDrawsWithout) {
  const SurfacePtr sheet = DiamondSheet();
  const OpaqueOutline outline = OpaqueOutline::Of(sheet.get(), kRegion);
  std::mt19937 random(20261226);
  auto range = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  constexpr int kFrameW = 160, kFrameH = 120;
  int drawn = 0;
  for (int i = 0; i < 400; ++i) {
    const int kind = i % 5;
    const double heading = kind == 2 ? 45.0 * (i % 8) : range(0, 360);
    const double scale = kind == 0 ? 1 : kind == 4 ? range(0.1, 0.5) : range(0.5, 3.2);
    const double c = std::cos(heading * M_PI / 180), s = std::sin(heading * M_PI / 180);
    const double w = kRegion.w * scale * (kind == 3 ? range(0.6, 1.5) : 1), h = kRegion.h * scale;
    const double skew = kind == 3 ? range(-0.5, 0.5) : 0;
    const Vector2 at{static_cast<float>(range(-30, kFrameW + 10)),
                     static_cast<float>(range(-30, kFrameH + 10))};
    BlitPlacement p;
    p.origin = at;
    p.alongU = at + Vector2{static_cast<float>(c * w), static_cast<float>(s * w)};
    p.alongV =
        at + Vector2{static_cast<float>(-s * h + skew * c * h), static_cast<float>(c * h + skew * s * h)};
    const bool mirrored = i % 3 == 1;
    const float u0 = static_cast<float>(kRegion.x), u1 = static_cast<float>(kRegion.x + kRegion.w);
    p.texOrigin = {mirrored ? u1 : u0, static_cast<float>(kRegion.y + kRegion.h)};
    p.texAlongU = {mirrored ? u0 : u1, static_cast<float>(kRegion.y + kRegion.h)};
    p.texAlongV = {mirrored ? u1 : u0, static_cast<float>(kRegion.y)};
    if (kind == 1 || kind == 2) {
      p.gridWidth = std::max(1, static_cast<int>(std::lround(w)));
      p.gridHeight = std::max(1, static_cast<int>(std::lround(h)));
      if (kind == 1) p.cellOffset = {i % 2 ? 0.5f : -0.5f, -0.5f};
    }
    const BlitTint tint = i % 4 == 3 ? BlitTint{200, 120, 255, 160} : BlitTint{};
    const SDL_Rect clip = i % 7 == 0 ? SDL_Rect{20, 15, 100, 70} : SDL_Rect{0, 0, kFrameW, kFrameH};
    SurfacePtr plain = Picture(kFrameW, kFrameH), narrowed = Picture(kFrameW, kFrameH);
    SDL_FillRect(plain.get(), nullptr, SDL_MapRGBA(plain->format, 30, 60, 90, 255));
    SDL_FillRect(narrowed.get(), nullptr, SDL_MapRGBA(narrowed->format, 30, 60, 90, 255));
    const bool drew = BlitPicture(plain.get(), clip, sheet.get(), p, tint);
    ASSERT_EQ(BlitPicture(narrowed.get(), clip, sheet.get(), p, tint, &outline), drew) << "placement " << i;
    for (int y = 0; y < kFrameH; ++y)
      ASSERT_EQ(std::memcmp(Texel(plain.get(), 0, y), Texel(narrowed.get(), 0, y), kFrameW * 4), 0)
          << "placement " << i << " (kind " << kind << ", heading " << heading << ", scale " << scale
          << ") differs on row " << y;
    drawn += drew;
  }
  EXPECT_GT(drawn, 300) << "most placements must be drawn";
}

// Through the frame loop: a sprite showing a region of a sheet, its showing texels in one
// corner of the region, turned; then more texels painted in the opposite corner.
TEST(OpaqueOutline, FrameLoopCutsToTheRegionShownAndFollowsChanges) {
  auto sheet = Texture::Create(48, 40, "corners");
  SDL_Surface* s = sheet->surface();
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 48; ++x) Paint(s, x, y, 255);  // outside the region everything shows
  const SDL_Rect region{12, 8, 30, 24};
  for (int y = region.y; y < region.y + region.h; ++y)
    for (int x = region.x; x < region.x + region.w; ++x)
      Texel(s, x, y)[3] = x >= region.x + 24 && y < region.y + 6 ? 255 : 0;
  sheet->MarkChanged();
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = sheet;
  sprite->rect = region;
  sprite->pixelsPerUnit = 25;

  TestWorld world;
  RendererOptions options{240, 136};
  auto& renderer = world->AddSystem<Renderer>(options);
  AddCamera(*world, "Main Camera")->backgroundColor = Color::black();
  GameObject* o = world->CreateGameObject("sprite");
  o->transform().localRotation = 30;
  o->AddComponent<SpriteRenderer>()->sprite = sprite;
  auto lit = [&] {
    SDL_Surface* f = renderer.frameSurface();
    int n = 0;
    for (int y = 0; y < f->h; ++y)
      for (int x = 0; x < f->w; ++x) n += !(PixelAt(f, x, y) == Rgba{0, 0, 0, 255});
    return n;
  };
  world.Frames(1);
  const int corner = lit();
  // 6 × 6 texels, turned: about 36 pixels.
  EXPECT_GT(corner, 25);
  EXPECT_LT(corner, 50);
  for (int y = region.y + region.h - 6; y < region.y + region.h; ++y)
    for (int x = region.x; x < region.x + 6; ++x) Texel(s, x, y)[3] = 255;
  sheet->MarkChanged();
  world.Frames(1);
  EXPECT_GT(lit(), corner + 25) << "the newly painted corner must show";
}

}  // namespace
}  // namespace halvion::testing

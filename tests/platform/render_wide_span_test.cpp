// The blit's eight-pixel rows against its four-pixel rows: the same frame, byte for byte,
// over pictures mixing opaque, clear and part-clear runs, turned at one texel a pixel or
// resized to a grid, upright at one texel a pixel, tinted or not, for rows of every length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "platform/render/sprite_blit.h"
#include "platform/render/sprite_span.h"
#include "tests/platform/render_test_frame.h"

namespace halvion::testing {
namespace {

SurfacePtr Surface(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

// Blocks of four by four texels, each block opaque, clear or of mixed alpha (0, 255 and
// values between), so eight pixels in a row meet every mix.
SurfacePtr Sheet(std::mt19937& random) {
  SurfacePtr s = Surface(64, 48);
  std::uniform_int_distribution<int> byte(0, 255), kind(0, 2);
  int blockKind[16][12];
  for (auto& row : blockKind)
    for (int& k : row) k = kind(random);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      const int k = blockKind[x / 4][y / 4];
      const int mixed = byte(random);
      p[0] = static_cast<uint8_t>(byte(random));
      p[1] = static_cast<uint8_t>(byte(random));
      p[2] = static_cast<uint8_t>(byte(random));
      p[3] = static_cast<uint8_t>(k == 0 ? 255 : k == 1 ? 0 : mixed < 60 ? 0 : mixed > 190 ? 255 : mixed);
    }
  return s;
}

void Noise(SDL_Surface* s, std::mt19937& random) {
  std::uniform_int_distribution<int> byte(0, 255);
  auto* p = static_cast<uint8_t*>(s->pixels);
  for (int i = 0; i < s->pitch * s->h; ++i) p[i] = static_cast<uint8_t>(byte(random));
}

TEST(WideRows, DrawExactlyWhatFourPixelRowsDraw) {
  if (!sprite_span::WideWorkedOut(false, false))
    GTEST_SKIP() << "no eight-pixel rows on this processor or build";
  std::mt19937 random(7);
  auto range = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const SurfacePtr sheet = Sheet(random);
  constexpr int kFrameW = 120, kFrameH = 90;
  struct Case {
    const char* what;
    bool grid;      // resized to whole cells first (texels found through the grid's step)
    bool upright;   // unturned and unmirrored: a row reads texels side by side
    double lo, hi;  // size on the frame against the picture's
    BlitTint tint;
  };
  const Case cases[] = {
      {"one texel a pixel", false, false, 1, 1, {}},
      {"upright at one texel a pixel", false, true, 1, 1, {}},
      {"upright at one texel a pixel, tinted", false, true, 1, 1, {255, 60, 128, 200}},
      {"one texel a pixel, tinted", false, false, 1, 1, {200, 120, 255, 160}},
      {"grid, enlarged", true, false, 1.2, 2.6, {}},
      {"grid, shrunk, tinted", true, false, 0.3, 0.9, {90, 255, 30, 255}},
      {"small pictures (rows of one to seven pixels)", false, false, 0.05, 0.25, {}},
      {"small pictures on a grid, tinted", true, false, 0.05, 0.25, {255, 255, 255, 100}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 60; ++i) {
      const double heading = c.upright ? 0 : range(0, 360), scale = range(c.lo, c.hi);
      const double cs = std::cos(heading * M_PI / 180), sn = std::sin(heading * M_PI / 180);
      // A region of the sheet, sometimes the whole of it.
      const int u0 = i % 3 ? static_cast<int>(range(0, 20)) : 0,
                v0 = i % 3 ? static_cast<int>(range(0, 16)) : 0;
      const int u1 = i % 3 ? u0 + static_cast<int>(range(8, 44)) : 64,
                v1 = i % 3 ? v0 + static_cast<int>(range(8, 32)) : 48;
      const double w = (u1 - u0) * scale, h = (v1 - v0) * scale;
      const Vector2 at{static_cast<float>(range(-20, kFrameW)), static_cast<float>(range(-20, kFrameH))};
      BlitPlacement p;
      p.origin = at;
      p.alongU = at + Vector2{static_cast<float>(cs * w), static_cast<float>(sn * w)};
      p.alongV = at + Vector2{static_cast<float>(-sn * h), static_cast<float>(cs * h)};
      const bool mirrored = !c.upright && i % 2 == 1;
      p.texOrigin = {static_cast<float>(mirrored ? u1 : u0), static_cast<float>(v1)};
      p.texAlongU = {static_cast<float>(mirrored ? u0 : u1), static_cast<float>(v1)};
      p.texAlongV = {static_cast<float>(mirrored ? u1 : u0), static_cast<float>(v0)};
      if (c.grid) {
        p.gridWidth = std::max(1, static_cast<int>(std::lround(w)));
        p.gridHeight = std::max(1, static_cast<int>(std::lround(h)));
        p.cellOffset = {mirrored ? 0.5f : -0.5f, -0.5f};
      }
      SurfacePtr four = Surface(kFrameW, kFrameH), eight = Surface(kFrameW, kFrameH);
      Noise(four.get(), random);
      std::memcpy(eight->pixels, four->pixels, static_cast<size_t>(four->pitch) * kFrameH);
      const SDL_Rect clip{0, 0, kFrameW, kFrameH};
      sprite_span::AllowWide(false);
      const bool drewFour = BlitPicture(four.get(), clip, sheet.get(), p, c.tint);
      sprite_span::AllowWide(true);
      const bool drewEight = BlitPicture(eight.get(), clip, sheet.get(), p, c.tint);
      ASSERT_EQ(drewFour, drewEight) << c.what << ", placement " << i;
      for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < kFrameW; ++x)
          ASSERT_EQ(PixelAt(four.get(), x, y), PixelAt(eight.get(), x, y))
              << c.what << ", placement " << i << " (heading " << heading << ", scale " << scale << ") at "
              << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace halvion::testing

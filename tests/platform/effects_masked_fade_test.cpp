/*
 * Checks the fade pass directly on small surfaces, without a renderer or components. A cutoff from
 * 1 (bare scene) to -1 (full cover) is compared with the mask's grey levels, brightest covered
 * first; without a mask the whole area blends evenly. The tests build a mask, cover and frame, run
 * MaskedFade and compare pixels, or inspect the table that FadeCoverage fills. The FadeScratch
 * passed in keeps the stretched mask between calls, so whether two calls share one matters.
 */
#include <gtest/gtest.h>

#include "platform/render/effects/masked_fade.h"
#include "tests/platform/effects_test_surface.h"

namespace halvion {
namespace {

using effects::FadeScratch;
using effects::FadeSettings;
using effects::MaskedFade;
using testing::MakeSurface;
using testing::Pixel;
using testing::Rgba;
using testing::Whole;

constexpr Rgba kScene{40, 200, 90, 255};
constexpr Rgba kCover{250, 10, 10, 255};

// Grey rising from black on the left to white on the right.
testing::Surface Ramp(int w, int h) {
  auto s = MakeSurface(w, h);
  testing::Paint(s.get(), [w](int x, int) {
    // A single column has no slope, and the check avoids dividing by zero. A width of 5 gives
    // greys 0, 63, 127, 191 and 255.
    const auto g = uint8_t(w > 1 ? x * 255 / (w - 1) : 0);
    return Rgba{g, g, g, 255};
  });
  return s;
}

// How far each pixel went from the scene to the cover, 0..1 (by the red channel).
float Covered(const SDL_Surface* s, int x, int y) {
  // Red runs from 40 in the scene to 250 in the cover, so a red of 145 reads as (145 - 40) / 210 =
  // 0.5.
  return float(Pixel(s, x, y)[0] - kScene[0]) / float(kCover[0] - kScene[0]);
}

TEST(MaskedFade, CutoffEndsCoverAllOrNothing) {
  auto mask = Ramp(16, 4);
  auto cover = MakeSurface(3, 3, kCover);
  for (float cutoff : {-1.0f, 1.0f}) {
    auto frame = MakeSurface(16, 4, kScene);
    FadeScratch scratch;
    MaskedFade(frame.get(), Whole(frame.get()), cover.get(), mask.get(), FadeSettings{cutoff}, scratch);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(Pixel(frame.get(), x, y), cutoff < 0 ? kCover : kScene)
            << cutoff << " at " << x << "," << y;
  }
}

// At cutoff 0 a left-to-right ramp covers the right half, whatever the mask's size.
TEST(MaskedFade, HalfwayRampCoversTheRightHalf) {
  // Width 64 matches the frame; 2 and 5 must be stretched smoothly, or the edge would not fall in
  // the middle.
  for (int maskWidth : {64, 2, 5}) {
    auto mask = Ramp(maskWidth, 1);
    auto cover = MakeSurface(1, 1, kCover);
    auto frame = MakeSurface(64, 6, kScene);
    FadeScratch scratch;
    MaskedFade(frame.get(), Whole(frame.get()), cover.get(), mask.get(), FadeSettings{0}, scratch);
    float total = 0;
    for (int x = 0; x < 64; ++x) {
      const float c = Covered(frame.get(), x, 0);
      total += c;
      // Columns 28 to 35 are left unchecked for the soft edge; the sum below still holds them to
      // about half the frame.
      if (x < 28) EXPECT_FLOAT_EQ(c, 0) << "mask " << maskWidth << " column " << x;
      if (x >= 36) EXPECT_FLOAT_EQ(c, 1) << "mask " << maskWidth << " column " << x;
      for (int y = 1; y < 6; ++y) ASSERT_EQ(Pixel(frame.get(), x, y), Pixel(frame.get(), x, 0));
    }
    EXPECT_NEAR(total, 32, 1.0f) << "mask " << maskWidth;
  }
}

// Running the cutoff from 1 to −1 only ever adds cover, brightest mask levels first.
TEST(MaskedFade, CoveringFollowsTheMaskFromWhiteToBlack) {
  int previous[256];
  // The table has one entry per grey level, from 0 for bare to 256 for fully covered.
  effects::FadeCoverage(1, 0.04f, previous);
  for (int g = 0; g < 256; ++g) EXPECT_EQ(previous[g], 0);
  for (float cutoff = 0.95f; cutoff >= -1.0f; cutoff -= 0.05f) {
    int now[256];
    effects::FadeCoverage(cutoff, 0.04f, now);
    for (int g = 0; g < 256; ++g) {
      ASSERT_GE(now[g], previous[g]) << "cutoff " << cutoff << " grey " << g;
      // Within one table a brighter grey is never covered less than a darker one.
      if (g > 0) ASSERT_GE(now[g], now[g - 1]) << "cutoff " << cutoff << " grey " << g;
      // Fully covered above the threshold plus the edge, bare below it.
      const float threshold = (cutoff + 1) / 2;
      // At cutoff 0 the threshold is 0.5, so with an edge of 0.04 greys from 138 up are full and
      // greys up to 117 are bare.
      if (g / 255.0f > threshold + 0.04f) ASSERT_EQ(now[g], 256) << "cutoff " << cutoff << " grey " << g;
      if (g / 255.0f < threshold - 0.04f) ASSERT_EQ(now[g], 0) << "cutoff " << cutoff << " grey " << g;
    }
    std::copy(std::begin(now), std::end(now), std::begin(previous));
  }
  // Repeated steps of 0.05 in float need not land exactly on -1, so the end is checked by itself.
  effects::FadeCoverage(-1, 0.04f, previous);
  for (int g = 0; g < 256; ++g) EXPECT_EQ(previous[g], 256);
}

TEST(MaskedFade, WithoutMaskFadesEvenly) {
  struct Case {
    float cutoff;
    int red;  // scene red 200 towards black
  };
  // The cover's share is (1 - cutoff) / 2: at 0.5 it is a quarter, which takes red from 200 to
  // 150.
  for (Case c : {Case{1, 200}, Case{0, 100}, Case{0.5f, 150}, Case{-1, 0}}) {
    auto frame = MakeSurface(5, 3, {200, 200, 200, 255});
    FadeScratch scratch;
    MaskedFade(frame.get(), Whole(frame.get()), nullptr, nullptr, FadeSettings{c.cutoff}, scratch);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_NEAR(Pixel(frame.get(), x, y)[0], c.red, 1) << "cutoff " << c.cutoff;
  }
}

TEST(MaskedFade, CoverPictureIsStretchedAndItsAlphaKept) {
  auto cover = MakeSurface(2, 1);
  testing::SetPixel(cover.get(), 0, 0, {255, 0, 0, 255});
  testing::SetPixel(cover.get(), 1, 0, {0, 0, 255, 0});  // see-through right half
  auto frame = MakeSurface(8, 4, kScene);
  FadeScratch scratch;
  // Cutoff -1 without a mask applies the cover in full, so any scene left showing comes from the
  // cover's own alpha. The halves must meet sharply at column 4, with no blended column between
  // them.
  MaskedFade(frame.get(), Whole(frame.get()), cover.get(), nullptr, FadeSettings{-1}, scratch);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(Pixel(frame.get(), x, y), (x < 4 ? Rgba{255, 0, 0, 255} : kScene)) << x << "," << y;
}

// Masks arrive as whatever the image loader made of them: grey in RGB24 reads the same.
TEST(MaskedFade, MaskOfAnotherFormatReadsTheSame) {
  auto rgba = Ramp(32, 2);
  testing::Surface rgb(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGB24, 0));
  auto cover = MakeSurface(1, 1, kCover);
  auto a = MakeSurface(32, 2, kScene), b = MakeSurface(32, 2, kScene);
  // Each run has its own scratch, so the second cannot reuse the mask stretched for the first.
  FadeScratch sa, sb;
  MaskedFade(a.get(), Whole(a.get()), cover.get(), rgba.get(), FadeSettings{0.2f}, sa);
  MaskedFade(b.get(), Whole(b.get()), cover.get(), rgb.get(), FadeSettings{0.2f}, sb);
  EXPECT_TRUE(testing::SamePixels(a.get(), b.get()));
  // Equal pictures alone would also pass if neither mask had any effect.
  EXPECT_EQ(Pixel(a.get(), 31, 0), kCover);
}

// The stretched mask is kept between frames; a mask painted over in place must not show
// the old picture.
TEST(MaskedFade, NoticesAMaskChangedInPlace) {
  auto mask = Ramp(16, 1);
  auto cover = MakeSurface(1, 1, kCover);
  // Both calls must share this scratch; with a fresh one there would be no kept mask to go stale.
  FadeScratch scratch;
  auto first = MakeSurface(16, 1, kScene);
  MaskedFade(first.get(), Whole(first.get()), cover.get(), mask.get(), FadeSettings{0}, scratch);
  EXPECT_EQ(Pixel(first.get(), 15, 0), kCover);
  // Surface and size stay the same and only the pixels change, so comparing pointers or sizes
  // would miss it. Black lies below the threshold at cutoff 0, so the scene must show.
  testing::Paint(mask.get(), [](int, int) { return Rgba{0, 0, 0, 255}; });
  auto second = MakeSurface(16, 1, kScene);
  MaskedFade(second.get(), Whole(second.get()), cover.get(), mask.get(), FadeSettings{0}, scratch);
  EXPECT_EQ(Pixel(second.get(), 15, 0), kScene);
}

TEST(MaskedFade, WorksOnlyInsideTheArea) {
  auto frame = MakeSurface(10, 10, kScene);
  FadeScratch scratch;
  MaskedFade(frame.get(), SDL_Rect{2, 3, 4, 5}, nullptr, nullptr, FadeSettings{-1, 0.04f, Color(1, 1, 1)},
             scratch);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
      EXPECT_EQ(Pixel(frame.get(), x, y), (inside ? Rgba{255, 255, 255, 255} : kScene)) << x << "," << y;
    }
}

}  // namespace
}  // namespace halvion

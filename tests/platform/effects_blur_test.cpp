#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "platform/render/effects/blur.h"
#include "tests/platform/effects_test_surface.h"

namespace halvion {
namespace {

using effects::BlurScratch;
using testing::MakeSurface;
using testing::Pixel;
using testing::Whole;

long RedTotal(const SDL_Surface* s) {
  long total = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) total += Pixel(s, x, y)[0];
  return total;
}

struct SpotCase {
  int radius, iterations;
};
void PrintTo(const SpotCase& c, std::ostream* os) { *os << "radius " << c.radius << " × " << c.iterations; }

class BlurSpot : public ::testing::TestWithParam<SpotCase> {};

// One bright pixel spreads evenly in all directions, exactly as far as the boxes reach,
// and the picture keeps its brightness.
TEST_P(BlurSpot, SpreadsSymmetricallyAndKeepsBrightness) {
  const auto [radius, iterations] = GetParam();
  const int size = 2 * radius * iterations + 9, c = size / 2;
  auto s = MakeSurface(size, size);
  testing::SetPixel(s.get(), c, c, {255, 255, 255, 255});
  BlurScratch scratch;
  effects::BoxBlur(s.get(), Whole(s.get()), radius, iterations, scratch);

  const int reach = radius * iterations;
  for (int dy = -c; dy <= c; ++dy)
    for (int dx = -c; dx <= c; ++dx) {
      const auto v = Pixel(s.get(), c + dx, c + dy)[0];
      EXPECT_EQ(v, Pixel(s.get(), c - dx, c + dy)[0]) << dx << "," << dy;
      EXPECT_EQ(v, Pixel(s.get(), c + dx, c - dy)[0]) << dx << "," << dy;
      EXPECT_EQ(v, Pixel(s.get(), c + dy, c + dx)[0]) << dx << "," << dy;
      if (std::abs(dx) > reach || std::abs(dy) > reach) EXPECT_EQ(v, 0) << dx << "," << dy;
      EXPECT_EQ(Pixel(s.get(), c + dx, c + dy)[3], 255);
    }
  EXPECT_LT(Pixel(s.get(), c, c)[0], 255);
  EXPECT_GT(Pixel(s.get(), c + 1, c)[0], 0);
  // Each pass rounds every pixel it touches by at most half a level.
  const int touched = (2 * reach + 1) * (2 * reach + 1);
  EXPECT_NEAR(RedTotal(s.get()), 255, touched / 2 + 1);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BlurSpot,
                         ::testing::Values(SpotCase{1, 1}, SpotCase{1, 2}, SpotCase{2, 3}, SpotCase{4, 1}));

TEST(Blur, StrengthZeroLeavesThePictureAlone) {
  auto s = MakeSurface(9, 7);
  testing::Paint(s.get(), [](int x, int y) {
    return testing::Rgba{uint8_t(x * 29), uint8_t(y * 31), 7, 255};
  });
  auto before = testing::Copy(s.get());
  BlurScratch scratch;
  effects::BoxBlur(s.get(), Whole(s.get()), 0, 3, scratch);
  effects::BoxBlur(s.get(), Whole(s.get()), 3, 0, scratch);
  effects::DownsampledBlur(s.get(), Whole(s.get()), 2, 0, 2, scratch);
  EXPECT_TRUE(testing::SamePixels(s.get(), before.get()));
}

// An even picture stays even up to its borders: the edges repeat, nothing darkens there.
TEST(Blur, EvenPictureStaysEvenIncludingEdges) {
  for (int downsample : {0, 1, 2}) {
    auto s = MakeSurface(13, 10, {200, 100, 50, 255});
    BlurScratch scratch;
    effects::DownsampledBlur(s.get(), Whole(s.get()), downsample, 5, 2, scratch);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        ASSERT_EQ(Pixel(s.get(), x, y), (testing::Rgba{200, 100, 50, 255}))
            << "downsample " << downsample << " at " << x << "," << y;
  }
}

TEST(Blur, WorksOnlyInsideTheArea) {
  auto s = MakeSurface(12, 12);
  testing::SetPixel(s.get(), 4, 4, {255, 255, 255, 255});
  BlurScratch scratch;
  const SDL_Rect area{4, 4, 6, 6};
  effects::BoxBlur(s.get(), area, 2, 2, scratch);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 4 && x < 10 && y >= 4 && y < 10;
      if (!inside) EXPECT_EQ(Pixel(s.get(), x, y)[0], 0) << x << "," << y;
    }
  EXPECT_GT(Pixel(s.get(), 6, 6)[0], 0);
}

// The downsampled blur of a block that fills one small pixel spreads symmetrically about the
// block and keeps its brightness roughly (the bilinear upscale smears a little).
TEST(Blur, DownsampledSpreadsSymmetricallyAndKeepsBrightness) {
  auto s = MakeSurface(36, 36);
  for (int y = 16; y < 20; ++y)
    for (int x = 16; x < 20; ++x) testing::SetPixel(s.get(), x, y, {255, 255, 255, 255});
  BlurScratch scratch;
  effects::DownsampledBlur(s.get(), Whole(s.get()), 2, 4, 2, scratch);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x) {
      EXPECT_EQ(Pixel(s.get(), x, y)[0], Pixel(s.get(), 35 - x, y)[0]) << x << "," << y;
      EXPECT_EQ(Pixel(s.get(), x, y)[0], Pixel(s.get(), y, x)[0]) << x << "," << y;
    }
  EXPECT_LT(Pixel(s.get(), 17, 17)[0], 255);
  EXPECT_GT(Pixel(s.get(), 11, 17)[0], 0);
  EXPECT_NEAR(RedTotal(s.get()), 16 * 255, 16 * 255 * 0.05);
}

}  // namespace
}  // namespace halvion

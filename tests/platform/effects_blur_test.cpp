#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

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
                         ::testing::Values(SpotCase{1, 1}, SpotCase{1, 2}, SpotCase{2, 3}, SpotCase{4, 1},
                                           SpotCase{9, 1}));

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

// The multiply that stands in for the division by a small box's area is exact for every sum
// a box of that size can hold.
TEST(Blur, SmallBoxAverageIsTheRoundedMeanOfEverySum) {
  for (int radius = 1; radius <= effects::kMaxSmallBoxRadius; ++radius) {
    const uint32_t area = static_cast<uint32_t>((2 * radius + 1) * (2 * radius + 1));
    int wrong = 0;
    for (uint32_t sum = 0; sum <= 255 * area; ++sum)
      wrong += effects::SmallBoxAverage(sum, radius) != (2 * sum + area) / (2 * area);
    EXPECT_EQ(wrong, 0) << "radius " << radius;
  }
}

// The downsampled blur against the plain steps it stands for, done in doubles: each small
// pixel the mean of its block (partial blocks at the right and bottom), box passes with the
// edges repeated, then a bilinear scale back sampling the small picture at pixel centres.
// Pictures of odd size leave partial blocks; a detailed picture shows any pixel picked wrong.
TEST(Blur, DownsampledMatchesThePlainStepsItStandsFor) {
  struct Case {
    int downsample, radius, width, height;
  };
  // Downsample 0 is the full-size box (radius up to 7 in 16 bits, larger in floats).
  const Case cases[] = {{1, 4, 37, 23}, {1, 2, 40, 30}, {2, 8, 45, 27}, {0, 3, 37, 23}, {0, 9, 41, 29}};
  for (const Case& c : cases) {
    const std::string what =
        "downsample " + std::to_string(c.downsample) + " radius " + std::to_string(c.radius);
    auto s = MakeSurface(c.width, c.height);
    testing::Paint(s.get(), [](int x, int y) {
      return testing::Rgba{static_cast<uint8_t>((x * 37 + y * 11) % 256),
                           static_cast<uint8_t>((x * y * 7) % 256), static_cast<uint8_t>(x % 3 ? 40 : 230),
                           255};
    });
    const int f = 1 << c.downsample, sw = (c.width + f - 1) / f, sh = (c.height + f - 1) / f;
    const int r = std::max(1, (c.radius + f / 2) / f);
    std::vector<double> small(static_cast<size_t>(sw) * sh * 4);
    auto at = [&](std::vector<double>& v, int x, int y, int ch) -> double& {
      return v[(static_cast<size_t>(std::clamp(y, 0, sh - 1)) * sw + std::clamp(x, 0, sw - 1)) * 4 + ch];
    };
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x)
        for (int ch = 0; ch < 4; ++ch) {
          double sum = 0;
          int n = 0;
          for (int yy = y * f; yy < std::min(y * f + f, c.height); ++yy)
            for (int xx = x * f; xx < std::min(x * f + f, c.width); ++xx, ++n)
              sum += Pixel(s.get(), xx, yy)[ch];
          at(small, x, y, ch) = std::round(sum / n);
        }
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<double> next(small.size());
      for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
          for (int ch = 0; ch < 4; ++ch) {
            double sum = 0;
            for (int dy = -r; dy <= r; ++dy)
              for (int dx = -r; dx <= r; ++dx) sum += at(small, x + dx, y + dy, ch);
            at(next, x, y, ch) = std::round(sum / ((2 * r + 1) * (2 * r + 1)));
          }
      small.swap(next);
    }
    BlurScratch scratch;
    effects::DownsampledBlur(s.get(), Whole(s.get()), c.downsample, c.radius, 2, scratch);
    double bias = 0;
    int worst = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // Pixel centre in small-pixel units, clamped to the small picture's centres.
        const double u = std::clamp((x + 0.5) / f - 0.5, 0.0, sw - 1.0),
                     v = std::clamp((y + 0.5) / f - 0.5, 0.0, sh - 1.0);
        const int u0 = static_cast<int>(u), v0 = static_cast<int>(v);
        const double wu = u - u0, wv = v - v0;
        for (int ch = 0; ch < 3; ++ch) {
          const double expected =
              (at(small, u0, v0, ch) * (1 - wu) + at(small, u0 + 1, v0, ch) * wu) * (1 - wv) +
              (at(small, u0, v0 + 1, ch) * (1 - wu) + at(small, u0 + 1, v0 + 1, ch) * wu) * wv;
          const double got = Pixel(s.get(), x, y)[ch];
          bias += got - expected;
          worst = std::max(worst, static_cast<int>(std::lround(std::fabs(got - expected))));
        }
      }
    // Rounding in steps may land a level off; a pixel picked wrong is many levels off, and
    // truncating instead of rounding shows as a bias.
    EXPECT_LE(worst, 2) << what;
    EXPECT_LT(std::fabs(bias / (c.width * c.height * 3)), 0.2) << what;
  }
}

}  // namespace
}  // namespace halvion

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/render/effects/screen_noise.h"
#include "tests/platform/effects_test_surface.h"

namespace halvion {
namespace {

using effects::NoiseSettings;
using effects::ScreenNoise;
using testing::MakeSurface;
using testing::Pixel;
using testing::Whole;

testing::Surface Gradient() {
  auto s = MakeSurface(32, 24);
  testing::Paint(s.get(), [](int x, int y) {
    return testing::Rgba{uint8_t(x * 8), uint8_t(y * 10), 128, 255};
  });
  return s;
}

TEST(ScreenNoise, IntensityZeroLeavesThePictureAlone) {
  auto s = Gradient();
  auto before = testing::Copy(s.get());
  ScreenNoise(s.get(), Whole(s.get()), NoiseSettings{0, 0}, 12345);
  EXPECT_TRUE(testing::SamePixels(s.get(), before.get()));
}

TEST(ScreenNoise, SameSeedSamePictureOtherSeedAnother) {
  auto a = Gradient(), b = Gradient(), c = Gradient();
  const NoiseSettings settings{0.5f, 0.5f};
  ScreenNoise(a.get(), Whole(a.get()), settings, 7);
  ScreenNoise(b.get(), Whole(b.get()), settings, 7);
  ScreenNoise(c.get(), Whole(c.get()), settings, 8);
  EXPECT_TRUE(testing::SamePixels(a.get(), b.get()));
  EXPECT_FALSE(testing::SamePixels(a.get(), c.get()));
}

// Grain moves each pixel's brightness by the same amount in every colour channel, within
// its range, and on average not at all; alpha is kept.
TEST(ScreenNoise, GrainIsGreyBoundedAndCentred) {
  auto s = MakeSurface(64, 64, {128, 128, 128, 200});
  ScreenNoise(s.get(), Whole(s.get()), NoiseSettings{0.5f, 0}, 99);
  long total = 0;
  int changed = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const auto p = Pixel(s.get(), x, y);
      ASSERT_EQ(p[0], p[1]);
      ASSERT_EQ(p[0], p[2]);
      ASSERT_EQ(p[3], 200);
      ASSERT_LE(std::abs(p[0] - 128), effects::kGrainRange / 2);
      total += p[0];
      changed += p[0] != 128;
    }
  EXPECT_NEAR(total / (64.0 * 64.0), 128, 2);
  EXPECT_GT(changed, 64 * 64 / 2);
}

// Scan lines darken every other row evenly and leave the rows between alone; which rows and
// how deep changes from frame to frame (the flicker).
TEST(ScreenNoise, ScanLinesDarkenAlternateRowsAndFlicker) {
  std::set<int> depths, parities;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    auto s = MakeSurface(16, 10, {200, 200, 200, 255});
    ScreenNoise(s.get(), Whole(s.get()), NoiseSettings{0, 1}, seed);
    const int dark = Pixel(s.get(), 0, 0)[0] < 200 ? 0 : 1;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 16; ++x) {
        const int v = Pixel(s.get(), x, y)[0];
        if ((y & 1) == dark) {
          ASSERT_EQ(v, Pixel(s.get(), 0, dark)[0]) << "row " << y;
          ASSERT_LE(v, 200 - 200 * 0.3 + 1);  // at least half of the 60 % full depth
          ASSERT_GE(v, 200 - 200 * 0.6 - 1);
        } else {
          ASSERT_EQ(v, 200) << "row " << y;
        }
      }
    depths.insert(Pixel(s.get(), 0, dark)[0]);
    parities.insert(dark);
  }
  EXPECT_GT(depths.size(), 2u);
  EXPECT_EQ(parities.size(), 2u);
}

}  // namespace
}  // namespace halvion

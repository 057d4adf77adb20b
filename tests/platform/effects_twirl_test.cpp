#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/render/effects/twirl.h"
#include "tests/platform/effects_test_surface.h"

namespace halvion {
namespace {

using effects::TwirlSettings;
using testing::MakeSurface;
using testing::Pixel;
using testing::Whole;

constexpr int kSize = 41;
constexpr float kScale = 6;  // colour levels per pixel of the position picture

// Each pixel holds its own position (red = x, green = y), so a twirled pixel tells where
// its colour came from.
testing::Surface PositionPicture() {
  auto s = MakeSurface(kSize, kSize);
  testing::Paint(s.get(), [](int x, int y) {
    return testing::Rgba{uint8_t(x * kScale), uint8_t(y * kScale), 0, 255};
  });
  return s;
}

struct TwirlCase {
  const char* name;
  TwirlSettings settings;
};
void PrintTo(const TwirlCase& c, std::ostream* os) { *os << c.name; }

class TwirlTurns : public ::testing::TestWithParam<TwirlCase> {};

TEST_P(TwirlTurns, TurnsInsideByTheFalloffAngleAndLeavesTheRestAlone) {
  const TwirlSettings& t = GetParam().settings;
  auto s = PositionPicture();
  auto before = testing::Copy(s.get());
  effects::TwirlScratch scratch;
  effects::Twirl(s.get(), Whole(s.get()), t, scratch);

  // Centre and half-axes in pixels, y up (as the screen shows angles).
  const float cx = t.center.x * kSize, cy = t.center.y * kSize;
  const float rx = t.radius.x * kSize, ry = t.radius.y * kSize;
  int checked = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float px = x + 0.5f - cx, py = (kSize - y - 0.5f) - cy;
      const float d = std::sqrt((px / rx) * (px / rx) + (py / ry) * (py / ry));
      const auto got = Pixel(s.get(), x, y);
      if (d >= 1.0f) {
        ASSERT_EQ(got, Pixel(before.get(), x, y)) << "outside, at " << x << "," << y;
        continue;
      }
      const float distance = std::hypot(px, py);
      if (distance < 6 || d > 0.95f) continue;  // too close to tell the angle / at the rim
      const float sx = got[0] / kScale + 0.5f - cx, sy = (kSize - got[1] / kScale - 0.5f) - cy;
      const float turned =
          std::remainder(std::atan2(py, px) - std::atan2(sy, sx), 2 * Mathf::PI) * Mathf::Rad2Deg;
      EXPECT_NEAR(turned, t.angle * (1 - d), 3.0f) << "at " << x << "," << y;
      EXPECT_NEAR(std::hypot(sx, sy), distance, 0.5f) << "at " << x << "," << y;
      ++checked;
    }
  EXPECT_GT(checked, 50);
}

INSTANTIATE_TEST_SUITE_P(Settings, TwirlTurns,
                         ::testing::Values(TwirlCase{"QuarterTurn", {{0.5f, 0.5f}, 90, {0.4f, 0.4f}}},
                                           TwirlCase{"Clockwise", {{0.5f, 0.5f}, -120, {0.45f, 0.45f}}},
                                           TwirlCase{"Ellipse", {{0.5f, 0.5f}, 60, {0.45f, 0.3f}}},
                                           TwirlCase{"OffCentre", {{0.6f, 0.35f}, 75, {0.35f, 0.35f}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Twirl, CentrePixelStays) {
  auto s = PositionPicture();
  effects::TwirlScratch scratch;
  effects::Twirl(s.get(), Whole(s.get()), TwirlSettings{{0.5f, 0.5f}, 170, {0.4f, 0.4f}}, scratch);
  EXPECT_EQ(Pixel(s.get(), 20, 20), (testing::Rgba{uint8_t(20 * kScale), uint8_t(20 * kScale), 0, 255}));
}

// The turn table is kept between frames; a new angle must make a new one.
TEST(Twirl, AKeptScratchFollowsANewAngle) {
  effects::TwirlScratch kept;
  auto first = PositionPicture();
  effects::Twirl(first.get(), Whole(first.get()), TwirlSettings{{0.5f, 0.5f}, 60, {0.4f, 0.4f}}, kept);
  for (float angle : {60.f, 150.f}) {
    auto reused = PositionPicture(), fresh = PositionPicture();
    effects::TwirlScratch scratch;
    effects::Twirl(reused.get(), Whole(reused.get()), TwirlSettings{{0.5f, 0.5f}, angle, {0.4f, 0.4f}}, kept);
    effects::Twirl(fresh.get(), Whole(fresh.get()), TwirlSettings{{0.5f, 0.5f}, angle, {0.4f, 0.4f}},
                   scratch);
    EXPECT_TRUE(testing::SamePixels(reused.get(), fresh.get())) << angle;
  }
}

TEST(Twirl, NoAngleOrNoRadiusChangesNothing) {
  for (TwirlSettings t :
       {TwirlSettings{{0.5f, 0.5f}, 0, {0.4f, 0.4f}}, TwirlSettings{{0.5f, 0.5f}, 90, {0, 0.4f}}}) {
    auto s = PositionPicture();
    auto before = testing::Copy(s.get());
    effects::TwirlScratch scratch;
    effects::Twirl(s.get(), Whole(s.get()), t, scratch);
    EXPECT_TRUE(testing::SamePixels(s.get(), before.get()));
  }
}

// The centre is a point of the given area, not of the whole frame.
TEST(Twirl, CentreIsRelativeToTheArea) {
  auto s = MakeSurface(60, 40);
  testing::SetPixel(s.get(), 45 + 6, 20, {255, 255, 255, 255});  // 6 px right of the area's centre
  effects::TwirlScratch scratch;
  // Area x 30..59: its centre (0.5, 0.5) is the corner point (45, 20) of the frame.
  effects::Twirl(s.get(), SDL_Rect{30, 0, 30, 40}, TwirlSettings{{0.5f, 0.5f}, 180, {1, 1}}, scratch);
  int brightX = -1, brightY = -1, best = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      if (Pixel(s.get(), x, y)[0] > best) best = Pixel(s.get(), x, y)[0], brightX = x, brightY = y;
  // Turned by about 180 × (1 − 6/30) = 144°: up and to the left of the centre, inside the area.
  EXPECT_GE(brightX, 30);
  EXPECT_LT(brightX, 45);
  EXPECT_LT(brightY, 20);
}

}  // namespace
}  // namespace halvion

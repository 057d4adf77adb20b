/*
 * Checks how PixelArea clips a rectangle to a surface, then runs the blur, noise, twirl and fade
 * passes over awkward areas and frames. Those runs mostly rely on memory checking, while the RGB24
 * frame is also compared pixel by pixel.
 */
#include <gtest/gtest.h>

#include "platform/render/effects/blur.h"
#include "platform/render/effects/masked_fade.h"
#include "platform/render/effects/pixel_area.h"
#include "platform/render/effects/screen_noise.h"
#include "platform/render/effects/twirl.h"
#include "tests/platform/effects_test_surface.h"

namespace halvion {
namespace {

using testing::MakeSurface;

// Runs every pass once over `area` of `frame`.
void RunAllPasses(SDL_Surface* frame, const SDL_Rect& area) {
  effects::BlurScratch blur;
  effects::TwirlScratch twirl;
  effects::FadeScratch fade;
  effects::BoxBlur(frame, area, 3, 2, blur);
  effects::DownsampledBlur(frame, area, 2, 6, 1, blur);
  effects::ScreenNoise(frame, area, effects::NoiseSettings{1, 1}, 5);
  effects::Twirl(frame, area, effects::TwirlSettings{{0.5f, 0.5f}, 120, {0.8f, 0.8f}}, twirl);
  effects::MaskedFade(frame, area, nullptr, nullptr, effects::FadeSettings{0}, fade);
}

TEST(EffectPixelArea, ClipsTheAreaToTheSurface) {
  auto s = MakeSurface(10, 6);
  // Columns -3 to 16 clip to 0 to 9, and rows 4 to 23 clip to 4 and 5, leaving 10 × 2.
  effects::PixelArea view(s.get(), SDL_Rect{-3, 4, 20, 20});
  ASSERT_TRUE(view.valid());
  EXPECT_EQ(view.rect().x, 0);
  EXPECT_EQ(view.rect().y, 4);
  EXPECT_EQ(view.width(), 10);
  EXPECT_EQ(view.height(), 2);
  // Rows count from the top of the clipped area, so row 0 is the surface's row 4.
  EXPECT_EQ(view.row(0), static_cast<uint8_t*>(s->pixels) + 4 * s->pitch);
  EXPECT_FALSE(effects::PixelArea(s.get(), SDL_Rect{20, 0, 5, 5}).valid());
}

// Passes over areas that reach past the frame, or over nothing at all, stay inside the
// frame's memory (the sanitizer build watches) and change only what they may.
TEST(EffectPixelArea, PassesSurviveOddAreasAndFormats) {
  auto s = MakeSurface(7, 5, {120, 60, 30, 255});
  RunAllPasses(s.get(), SDL_Rect{-4, -4, 30, 30});
  RunAllPasses(s.get(), SDL_Rect{3, 2, 1, 1});
  RunAllPasses(s.get(), SDL_Rect{0, 0, 0, 0});
  // A null frame must be accepted by each pass and do nothing.
  RunAllPasses(nullptr, SDL_Rect{0, 0, 5, 5});

  // This format has three bytes a pixel; the passes must leave such a frame unchanged.
  testing::Surface rgb(SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 24, SDL_PIXELFORMAT_RGB24));
  SDL_FillRect(rgb.get(), nullptr, SDL_MapRGB(rgb->format, 10, 20, 30));
  RunAllPasses(rgb.get(), SDL_Rect{0, 0, 6, 4});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      auto* p = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
      EXPECT_EQ(p[0], 10);
      EXPECT_EQ(p[1], 20);
      EXPECT_EQ(p[2], 30);
    }
}

}  // namespace
}  // namespace halvion

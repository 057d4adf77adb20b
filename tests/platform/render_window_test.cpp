/*
 * Draws one scene in two worlds at 640 by 360, first through a renderer with a window and then
 * through one without, and compares the two frames pixel by pixel. Resizing the windowed one
 * afterwards must change its frame size by the next frame.
 */
#include <gtest/gtest.h>

#include "tests/platform/render_test_frame.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// Runs on SDL's dummy video driver, which has windows but no display.
TEST(WindowedRenderer, FrameFollowsTheWindowAndMatchesTheHeadlessPicture) {
  auto drawScene = [](World& w) {
    AddCamera(w, "Main Camera")->backgroundColor = Color{0.1f, 0.2f, 0.3f, 1};
    AddSprite(w, SolidTexture(20, 20, Color{1, 0, 0, 1}), {1, 0.5f, 0})->transform().localRotation = 30;
  };
  TestWorld windowed;
  RendererOptions options;
  options.window = true;
  options.width = 640;
  options.height = 360;
  Renderer& shown = windowed->AddSystem<Renderer>(options);
  // The skip comes before any drawing or size check, so a machine that cannot open a window
  // reports a skip, not a failure.
  if (!shown.windowed()) GTEST_SKIP() << "no video driver can open a window here";
  drawScene(*windowed);
  windowed.Frames(1);
  EXPECT_EQ(shown.width(), 640);
  EXPECT_EQ(shown.height(), 360);

  TestWorld headless;
  RendererOptions same;
  same.width = 640;
  same.height = 360;
  Renderer& offscreen = headless->AddSystem<Renderer>(same);
  drawScene(*headless);
  headless.Frames(1);
  SDL_Surface* a = shown.frameSurface();
  SDL_Surface* b = offscreen.frameSurface();
  int differing = 0;
  // Both worlds asked for the same size, so one pair of bounds serves both surfaces.
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) differing += !(PixelAt(a, x, y) == PixelAt(b, x, y));
  EXPECT_EQ(differing, 0);

  // A new window size reaches the frame when the next frame is drawn.
  shown.SetResolution(480, 272, false);
  windowed.Frames(1);
  EXPECT_EQ(shown.width(), 480);
  EXPECT_EQ(shown.height(), 272);
}

}  // namespace
}  // namespace halvion::testing

// A renderer that draws only the frames whose picture is wanted: the others are left
// undrawn, a wanted frame is drawn at its drawing point, and a picture read after undrawn
// frames shows the world as it stands.
#include <gtest/gtest.h>

#include "tests/platform/render_test_frame.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

const Color kRed{1, 0, 0, 1}, kBackground{0, 0, 0.5f, 1};

struct WantedFrames : ::testing::Test {
  WantedFrames() {
    RendererOptions options;
    options.drawEveryFrame = false;
    renderer = &world->AddSystem<Renderer>(options);
    renderer->SetPictureWanted([this](World& w) { return w.time().frameCount == wantedFrame; });
    AddCamera(*world, "Main Camera")->backgroundColor = kBackground;
    sprite = AddSprite(*world, SolidTexture(10, 10, kRed), {0, 0, 0});
  }
  // Frame pixel of the sprite's centre when it stands at x (100 pixels per unit).
  static int Column(float x) { return static_cast<int>(480 + x * 100); }
  Rgba At(SDL_Surface* s, float x) { return PixelAt(s, Column(x), 272); }

  TestWorld world;
  Renderer* renderer = nullptr;
  SpriteRenderer* sprite = nullptr;
  uint64_t wantedFrame = 0;
};

TEST_F(WantedFrames, OnlyWantedFramesAreDrawnAndReadsCatchUp) {
  world.Frames(3);
  EXPECT_EQ(renderer->framesDrawn(), 0u);
  EXPECT_EQ(renderer->framesSkipped(), 3u);
  EXPECT_NE(At(renderer->frameSurface(), 0), ToRgba(kRed)) << "an undrawn frame left a picture";

  // Frame 4 is wanted: drawn at its drawing point, so a move after the frame does not show
  // until the next picture.
  wantedFrame = 4;
  world.Frames(1);
  EXPECT_EQ(renderer->framesDrawn(), 1u);
  sprite->transform().localPosition = {1, 0, 0};
  SurfacePtr shown = renderer->ReadPixels();
  EXPECT_EQ(At(shown.get(), 0), ToRgba(kRed));
  EXPECT_EQ(At(shown.get(), 1), ToRgba(kBackground));
  EXPECT_EQ(renderer->framesDrawn(), 1u) << "a drawn frame is read as it is";

  // Frames 5 and 6 are not drawn; reading the picture then draws the world as it stands.
  world.Frames(2);
  EXPECT_EQ(renderer->framesDrawn(), 1u);
  shown = renderer->ReadPixels();
  EXPECT_EQ(At(shown.get(), 1), ToRgba(kRed));
  EXPECT_EQ(At(shown.get(), 0), ToRgba(kBackground));
  EXPECT_EQ(renderer->framesDrawn(), 2u);
  // Read again with nothing run in between: no second drawing.
  renderer->ReadPixels();
  EXPECT_EQ(renderer->framesDrawn(), 2u);
}

}  // namespace
}  // namespace halvion::testing

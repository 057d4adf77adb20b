/*
 * Draws a line through the frame loop and reads pixels back to check its colours, width and
 * position. The fixture sets up a two-point line on black; a test changes it, then calls Draw for
 * a fresh frame.
 */
#include <gtest/gtest.h>

#include "platform/render/line_renderer.h"
#include "tests/platform/render_test_frame.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

class LineDrawing : public ::testing::Test {
 protected:
  LineDrawing() : renderer(world->AddSystem<Renderer>()) {
    AddCamera(*world, "Main Camera")->backgroundColor = Color::black();
    line = world->CreateGameObject("line")->AddComponent<LineRenderer>();
    line->points = {{-1, 0, 0}, {1, 0, 0}};
    line->SetWidth(0.1f, 0.1f);
  }
  SDL_Surface* Draw() {
    world.Frames(1);
    return renderer.frameSurface();
  }
  // Has to stay declared before renderer, whose initializer already uses it: members are built in
  // order of declaration.
  TestWorld world;
  Renderer& renderer;
  LineRenderer* line;
};

TEST_F(LineDrawing, ColourRunsFromStartToEndAcrossTheWidth) {
  line->SetColors(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
  SDL_Surface* f = Draw();
  // At 100 pixels per unit the line covers columns 380 to 580, so these samples lie 5 pixels
  // inside each end and at the centre.
  Rgba start = PixelAt(f, 385, 272), middle = PixelAt(f, 480, 272), end = PixelAt(f, 575, 272);
  EXPECT_GT(start.r, 230);
  EXPECT_LT(start.b, 25);
  EXPECT_GT(end.b, 230);
  EXPECT_LT(end.r, 25);
  EXPECT_NEAR(middle.r, 128, 12);
  EXPECT_NEAR(middle.b, 128, 12);
  // 0.1 units wide: 10 pixels across, centred on the line.
  EXPECT_GT(PixelAt(f, 480, 268).r, 0);
  EXPECT_EQ(PixelAt(f, 480, 280), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(PixelAt(f, 600, 272), (Rgba{0, 0, 0, 255}));
}

TEST_F(LineDrawing, LocalPointsFollowTheObjectAndShortLinesDrawNothing) {
  line->useWorldSpace = false;
  line->transform().localPosition = {0, 1, 0};
  SDL_Surface* f = Draw();
  EXPECT_EQ(PixelAt(f, 480, 272), (Rgba{0, 0, 0, 255}));
  EXPECT_GT(PixelAt(f, 480, 172).r, 200);

  line->SetPositionCount(1);
  f = Draw();
  EXPECT_EQ(PixelAt(f, 480, 172), (Rgba{0, 0, 0, 255}));
}

TEST_F(LineDrawing, WidthTapersFromStartToEnd) {
  line->points = {{-2, 0, 0}, {2, 0, 0}};
  // A row 15 pixels off the centre is covered only where the line is wider than 30 pixels.
  line->SetWidth(0.4f, 0.0f);
  SDL_Surface* f = Draw();
  EXPECT_GT(PixelAt(f, 300, 272 - 15).r, 0);  // 36 px wide here
  EXPECT_EQ(PixelAt(f, 660, 272 - 15).r, 0);  // 4 px wide here
  EXPECT_GT(PixelAt(f, 660, 272).r, 0);
}

}  // namespace
}  // namespace halvion::testing

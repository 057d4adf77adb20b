// The offscreen frame is made when first asked for: sizes are kept until then, and what is
// made is the size last asked for, opaque black.
#include <gtest/gtest.h>

#include "platform/render/frame.h"
#include "platform/render/renderer.h"

namespace halvion::testing {
namespace {

uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

TEST(RenderFrame, MadeWhenFirstAskedForAtTheSizeLastSet) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> resizes;  // before the surface is asked for
    int width, height;
  };
  const Case cases[] = {
      {"as made", {}, 960, 544},
      {"resized", {{320, 180}}, 320, 180},
      {"resized twice", {{320, 180}, {64, 48}}, 64, 48},
      {"resized to nothing", {{0, -5}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame frame(960, 544);
    for (auto [w, h] : c.resizes) frame.Resize(w, h);
    EXPECT_FALSE(frame.made());
    EXPECT_EQ(frame.width(), c.width);
    EXPECT_EQ(frame.height(), c.height);
    frame.Flush();
    EXPECT_FALSE(frame.made()) << "flushing a frame never drawn into makes nothing";
    SDL_Surface* s = frame.surface();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(frame.made());
    EXPECT_NE(frame.sdl(), nullptr);
    EXPECT_EQ(s->w, c.width);
    EXPECT_EQ(s->h, c.height);
    EXPECT_EQ(PixelAt(s, c.width - 1, c.height - 1), SDL_MapRGBA(s->format, 0, 0, 0, 255));
  }
}

TEST(RenderFrame, AResizeAfterDrawingStartsAgainBlackAtTheNewSize) {
  Frame frame(40, 30);
  SDL_Surface* s = frame.surface();
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  frame.Resize(40, 30);
  EXPECT_EQ(frame.surface(), s) << "the same size keeps the frame";
  frame.Resize(20, 10);
  EXPECT_EQ(frame.width(), 20);
  SDL_Surface* resized = frame.surface();
  EXPECT_EQ(resized->w, 20);
  EXPECT_EQ(resized->h, 10);
  EXPECT_EQ(PixelAt(resized, 19, 9), SDL_MapRGBA(resized->format, 0, 0, 0, 255));
}

// A headless renderer that never draws makes no frame; a screenshot makes it.
TEST(RenderFrame, ARendererThatNeverDrawsMakesNoFrame) {
  RendererOptions options;
  options.width = 96;
  options.height = 54;
  Renderer renderer(options);
  EXPECT_EQ(renderer.width(), 96);
  EXPECT_EQ(renderer.height(), 54);
  EXPECT_FALSE(renderer.frame().made());
  SurfacePtr pixels = renderer.ReadPixels();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->w, 96);
  EXPECT_TRUE(renderer.frame().made());
}

}  // namespace
}  // namespace halvion::testing

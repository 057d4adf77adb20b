/*
 * Encodes small patterned surfaces to PNG in memory, decodes the bytes with SDL2_image and
 * compares the result with the pattern. Both sides are compared as RGBA32, so neither the input's
 * format nor the one the decoder picks affects the outcome. A null surface must be refused with a
 * reason.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/render/png_encode.h"

namespace halvion::testing {
namespace {

// Bytes encoded read back as the same pixels, alpha included, whatever format went in.
TEST(PngEncode, PixelsReadBackTheSame) {
  struct Case {
    const char* name;
    Uint32 format;
    int w, h;
  };
  const Case cases[] = {
      {"RGBA32", SDL_PIXELFORMAT_RGBA32, 37, 19},
      {"ARGB8888", SDL_PIXELFORMAT_ARGB8888, 16, 9},
      {"one pixel", SDL_PIXELFORMAT_RGBA32, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        auto* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        p[0] = static_cast<Uint8>(x * 7 + y);
        p[1] = static_cast<Uint8>(y * 13);
        p[2] = static_cast<Uint8>((x * y) ^ 0x5a);
        // Every third diagonal is fully transparent yet has colour, so an encoder that dropped
        // colour under zero alpha would fail. Elsewhere alpha runs from 40 up to 220 at x = 36.
        p[3] = static_cast<Uint8>((x + y) % 3 == 0 ? 0 : 40 + x * 5);
      }
    SDL_Surface* input = SDL_ConvertSurfaceFormat(rgba, c.format, 0);
    std::string png, error;
    ASSERT_TRUE(EncodePng(input, png, error)) << error;
    // The final 1 makes the loader free the stream, which reads straight from png's memory.
    SDL_Surface* back = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(back, nullptr) << IMG_GetError();
    SDL_Surface* read = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_EQ(read->w, c.w);
    ASSERT_EQ(read->h, c.h);
    // Only w * 4 bytes of a row are compared, because pitch may include padding.
    for (int y = 0; y < c.h; ++y)
      EXPECT_EQ(
          std::memcmp(static_cast<Uint8*>(read->pixels) + y * read->pitch,
                      static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(c.w) * 4),
          0)
          << "row " << y;
    for (SDL_Surface* s : {rgba, input, back, read}) SDL_FreeSurface(s);
  }
  std::string png, error;
  EXPECT_FALSE(EncodePng(nullptr, png, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace halvion::testing

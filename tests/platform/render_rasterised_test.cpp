#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/pixel_file.h"
#include "platform/render/texture.h"
#include "tests/platform/render_test_frame.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

namespace fs = std::filesystem;

// The picture's pixels as SDL2_image rasterises them, read straight from the file.
SDL_Surface* DecodeDirectly(const fs::path& file) {
  SDL_Surface* s = IMG_Load(file.string().c_str());
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return rgba;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                    static_cast<const uint8_t*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

// The fixture sheet (64 x 32, green at (40, 10)) copied into `dir`, where files can be put
// beside it.
fs::path FixtureSvgIn(const TempDir& dir) {
  const fs::path svg = dir / "sheet.svg";
  fs::copy_file(Fixture("render") / "sprites" / "sheet.svg", svg);
  return svg;
}

SDL_Surface* Filled(int w, int h, Rgba c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  return s;
}

void WritePng(const fs::path& file, int w, int h, Rgba c) {
  SDL_Surface* s = Filled(w, h, c);
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// The sheet read from `svg`, at once and when first drawn, is 64 wide with `expected` at
// (40, 10): the colour says which of the files beside it was read.
void ExpectSheetRead(const fs::path& svg, Rgba expected) {
  std::string error;
  auto texture = Texture::Decode(svg, error);
  ASSERT_TRUE(texture) << error;
  EXPECT_EQ(texture->width(), 64);
  EXPECT_EQ(PixelAt(texture->surface(), 40, 10), expected);
  auto later = Texture::DecodeWhenDrawn(svg, error);
  ASSERT_TRUE(later) << error;
  EXPECT_EQ(PixelAt(later->surface(), 40, 10), expected);
}

// Every SVG the game ships has a copy made at build time, and the copy holds exactly the
// pixels the SVG rasterises to, so pictures look the same whichever is read.
TEST(RasterisedPictures, EveryShippedSvgHasAnIdenticalCopy) {
  const fs::path sprites = fs::path(HALVION_SOURCE_DIR) / "content" / "sprites";
  int svgs = 0;
  for (const auto& entry : fs::recursive_directory_iterator(sprites)) {
    if (entry.path().extension() != ".svg") continue;
    ++svgs;
    SCOPED_TRACE(entry.path().string());
    const fs::path copy = Texture::RasterisedCopy(entry.path());
    ASSERT_FALSE(copy.empty()) << "no copy made at build time";
    SDL_Surface* fromSvg = DecodeDirectly(entry.path());
    SDL_Surface* fromCopy = DecodeDirectly(copy);
    ASSERT_TRUE(fromSvg && fromCopy);
    EXPECT_TRUE(SamePixels(fromSvg, fromCopy));
    std::string error;
#if !defined(__EMSCRIPTEN__)
    const fs::path pixels = Texture::RasterisedPixels(entry.path());
    ASSERT_FALSE(pixels.empty()) << "no pixel file made at build time";
    SDL_Surface* fromPixels = ReadPixelFile(pixels, fromSvg->w, fromSvg->h, error);
    ASSERT_TRUE(fromPixels) << error;
    EXPECT_TRUE(SamePixels(fromSvg, fromPixels));
    SDL_FreeSurface(fromPixels);
#endif
    auto texture = Texture::Decode(entry.path(), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_TRUE(SamePixels(texture->surface(), fromSvg));
    SDL_FreeSurface(fromSvg);
    SDL_FreeSurface(fromCopy);
  }
  EXPECT_GT(svgs, 0) << "no SVG found under " << sprites;
}

// A copy beside an SVG (as the page and an install have them) is read only while it is sound:
// a plain file, no older than the SVG, of the SVG's size, decodable.
TEST(RasterisedPictures, ACopyBesideTheSvgIsReadOnlyWhileSound) {
  const Rgba green{0, 255, 0, 255}, red{255, 0, 0, 255};
  enum class Copy { None, Newer, Older, OtherSize, Broken, Folder };
  struct Case {
    const char* name;
    Copy copy;
    Rgba expected;
  };
  const Case cases[] = {
      {"no copy", Copy::None, green},         {"a newer copy", Copy::Newer, red},
      {"an older copy", Copy::Older, green},  {"a copy of another size", Copy::OtherSize, green},
      {"a broken copy", Copy::Broken, green}, {"a folder named like a copy", Copy::Folder, green},
  };
  for (const Case& c : cases) {
#if defined(__EMSCRIPTEN__)
    // This emscripten sets a file's time wrongly (its utimensat), so an older copy cannot be made.
    if (c.copy == Copy::Older) continue;
#endif
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path svg = FixtureSvgIn(dir);
    fs::path copy = svg;
    copy += ".png";
    switch (c.copy) {
      case Copy::None:
        break;
      case Copy::Newer:
        ASSERT_NO_FATAL_FAILURE(WritePng(copy, 64, 32, red));
        break;
      case Copy::Older:
        ASSERT_NO_FATAL_FAILURE(WritePng(copy, 64, 32, red));
        fs::last_write_time(copy, fs::last_write_time(svg) - std::chrono::seconds(10));
        break;
      case Copy::OtherSize:
        ASSERT_NO_FATAL_FAILURE(WritePng(copy, 32, 32, red));
        break;
      case Copy::Broken: {
        std::ofstream(copy, std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
        break;
      }
      case Copy::Folder:
        fs::create_directory(copy);
        break;
    }
    ExpectSheetRead(svg, c.expected);
  }
}

#if !defined(__EMSCRIPTEN__)
// The plain pixel file beside an SVG is read before its PNG copy, and only while it is sound:
// a plain file, no older than the SVG, with its header and size exactly those of the SVG's
// pixels. Otherwise the PNG copy (blue here) or the SVG itself (green) is read.
TEST(RasterisedPictures, APixelFileIsReadOnlyWhileSound) {
  const Rgba green{0, 255, 0, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  enum class Pixels { Sound, Older, OtherSize, Short, Long, WrongMagic, WrongHeaderSize, Folder };
  struct Case {
    const char* name;
    Pixels pixels;
    bool pngCopy;
    Rgba expected;
  };
  const Case cases[] = {
      {"a sound pixel file", Pixels::Sound, false, red},
      {"a sound pixel file before a PNG copy", Pixels::Sound, true, red},
      {"an older pixel file", Pixels::Older, false, green},
      {"an older pixel file, then the PNG copy", Pixels::Older, true, blue},
      {"a pixel file of another size", Pixels::OtherSize, false, green},
      {"a pixel file cut short", Pixels::Short, true, blue},
      {"a pixel file with bytes after its pixels", Pixels::Long, false, green},
      {"a file that is not a pixel file", Pixels::WrongMagic, false, green},
      {"a header giving another size", Pixels::WrongHeaderSize, true, blue},
      {"a folder named like a pixel file", Pixels::Folder, false, green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path svg = FixtureSvgIn(dir);
    fs::path pixels = svg, png = svg;
    pixels += ".pix";
    png += ".png";
    if (c.pngCopy) ASSERT_NO_FATAL_FAILURE(WritePng(png, 64, 32, blue));
    if (c.pixels == Pixels::Folder) {
      fs::create_directory(pixels);
    } else {
      std::string error;
      SDL_Surface* s = Filled(c.pixels == Pixels::OtherSize ? 32 : 64, 32, red);
      ASSERT_TRUE(WritePixelFile(pixels, s, error)) << error;
      SDL_FreeSurface(s);
    }
    const auto size = c.pixels == Pixels::Folder ? 0 : fs::file_size(pixels);
    switch (c.pixels) {
      case Pixels::Older:
        fs::last_write_time(pixels, fs::last_write_time(svg) - std::chrono::seconds(10));
        break;
      case Pixels::Short:
        fs::resize_file(pixels, size - 4);
        break;
      case Pixels::Long:
        fs::resize_file(pixels, size + 4);
        break;
      case Pixels::WrongMagic:
      case Pixels::WrongHeaderSize: {
        std::fstream f(pixels, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(c.pixels == Pixels::WrongMagic ? 0 : 8);
        f.put(c.pixels == Pixels::WrongMagic ? 'X' : 32);  // 32 x 32 in a 64 x 32 file
        break;
      }
      default:
        break;
    }
    ExpectSheetRead(svg, c.expected);
  }
}

// A pixel file holds exactly the pixels written, whatever the surface's row padding.
TEST(RasterisedPictures, APixelFileKeepsEveryPixel) {
  TempDir dir;
  const fs::path file = dir / "p.pix";
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_RGBA32);
  // A view with padded rows: the left half of a 14 x 5 picture.
  SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 14, 5, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 14; ++x)
      static_cast<uint32_t*>(wide->pixels)[y * 14 + x] =
          static_cast<uint32_t>(0x01020304u * (y * 14 + x + 1));
  SDL_Surface* padded =
      SDL_CreateRGBSurfaceWithFormatFrom(wide->pixels, 7, 5, 32, wide->pitch, SDL_PIXELFORMAT_RGBA32);
  SDL_SetSurfaceBlendMode(padded, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(padded, nullptr, s, nullptr);  // the same pixels, rows unpadded
  std::string error;
  ASSERT_TRUE(WritePixelFile(file, padded, error)) << error;
  EXPECT_EQ(fs::file_size(file), kPixelFileHeaderBytes + 7 * 5 * 4);
  SDL_Surface* back = ReadPixelFile(file, 7, 5, error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(SamePixels(back, s));
  EXPECT_FALSE(ReadPixelFile(file, 5, 7, error));
  MappedPixels mapped = MapPixelFile(file, 7, 5, error);
  ASSERT_TRUE(mapped.surface) << error;
  EXPECT_TRUE(SamePixels(mapped.surface, s));
  SDL_FreeSurface(mapped.surface);
  EXPECT_FALSE(MapPixelFile(file, 5, 7, error).surface);
  SDL_FreeSurface(back);
  SDL_FreeSurface(padded);
  SDL_FreeSurface(wide);
  SDL_FreeSurface(s);
}

// A sheet decoded from its pixel file keeps its pixels whatever then happens to the file: written
// again (as a build does while the game runs), removed, or drawn into by the game.
TEST(RasterisedPictures, ADecodedPixelFileKeepsItsPixelsWhateverHappensToTheFile) {
  const fs::path fixture = Fixture("render") / "sprites" / "sheet.svg";  // 64 x 32
  const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
  auto write = [](const fs::path& file, Rgba c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    std::string error;
    EXPECT_TRUE(WritePixelFile(file, s, error)) << error;
    SDL_FreeSurface(s);
  };
  enum class Then { WrittenAgain, Removed, DrawnInto };
  for (Then then : {Then::WrittenAgain, Then::Removed, Then::DrawnInto}) {
    SCOPED_TRACE(static_cast<int>(then));
    TempDir dir;
    const fs::path svg = dir / "sheet.svg";
    fs::copy_file(fixture, svg);
    fs::path pixels = svg;
    pixels += ".pix";
    write(pixels, red);
    std::string error;
    auto now = Texture::Decode(svg, error);
    auto later = Texture::DecodeWhenDrawn(svg, error);
    ASSERT_TRUE(now && later) << error;
    EXPECT_EQ(PixelAt(later->surface(), 3, 3), red);
    if (then == Then::WrittenAgain) write(pixels, blue);
    if (then == Then::Removed) fs::remove(pixels);
    if (then == Then::DrawnInto) {
      SDL_FillRect(now->surface(), nullptr, SDL_MapRGBA(now->surface()->format, 255, 255, 255, 255));
      EXPECT_EQ(PixelAt(now->surface(), 3, 3), white);
      // Neither the file nor another picture read from it changes.
      ASSERT_EQ(fs::file_size(pixels), kPixelFileHeaderBytes + 64 * 32 * 4);
      SDL_Surface* back = ReadPixelFile(pixels, 64, 32, error);
      ASSERT_TRUE(back) << error;
      EXPECT_EQ(PixelAt(back, 3, 3), red);
      SDL_FreeSurface(back);
    } else {
      EXPECT_EQ(PixelAt(now->surface(), 3, 3), red);
    }
    EXPECT_EQ(PixelAt(later->surface(), 63, 31), red);
  }
}
#endif

}  // namespace
}  // namespace halvion::testing

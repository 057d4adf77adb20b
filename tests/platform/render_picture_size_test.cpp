// The size of a picture, read from its header before it is decoded.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/picture_size.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// The first 29 bytes of a PNG: signature, header chunk length and name, width, height and five
// more header bytes. No checksum or pixel data follows, so a reader that needed more than the
// header would refuse it.
std::string Png(uint32_t w, uint32_t h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  // The explicit length keeps the zero bytes, at the first of which the literal would otherwise
  // end.
  s += std::string("\0\0\0\x0d", 4) + "IHDR";
  // PNG stores numbers highest byte first: 640 becomes 00 00 02 80.
  for (uint32_t v : {w, h})
    for (int shift : {24, 16, 8, 0}) s += static_cast<char>((v >> shift) & 0xFF);
  return s + std::string("\x08\x06\0\0\0", 5);
}

TEST(PictureSize, ReadFromTheHeader) {
  TempDir dir;
  struct Case {
    const char* file;
    std::string bytes;
    double width, height;  // 0: refused
    const char* says;      // part of the reason when refused
  };
  // Lengths come out at 96 to the inch, so 72pt, 1in and 2.54cm are all 96. The PNG cut to 20
  // bytes ends right after its width.
  const Case cases[] = {
      {"a.svg", R"(<svg width="40" height="20" viewBox="0 0 4 2">)", 40, 20, ""},
      {"b.svg", R"(<?xml version="1.0"?><svg xmlns="x" viewBox="0,0 300 150">)", 300, 150, ""},
      {"c.svg", R"(<svg width='72pt' height="1in" viewBox="0 0 1 1">)", 96, 96, ""},
      {"d.svg", R"(<svg height="10mm" viewBox="0 0 640 480" width="2.54cm">)", 96, 10 * 96 / 25.4, ""},
      {"e.svg", R"(<svg stroke-width="3" viewBox="0 0 8 9">)", 8, 9, ""},  // not the width
      {"f.svg", R"(<svg width="50%" height="10">)", 0, 0, "width \"50%\" is not a length"},
      {"g.svg", R"(<svg width="10">)", 0, 0, "must give its size"},
      {"h.svg", "just text", 0, 0, "no <svg> element"},
      {"i.svg", R"(<svg viewBox="0 0 big 10">)", 0, 0, "not four numbers"},
      {"a.png", Png(640, 480), 640, 480, ""},
      {"b.png", "GIF89a" + std::string(30, '\0'), 0, 0, "not a PNG picture"},
      {"c.png", Png(640, 480).substr(0, 20), 0, 0, "not a PNG picture"},
      {"a.jpg", "\xff\xd8\xff", 0, 0, "pictures are PNG or SVG files, not \".jpg\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before it is read.
    std::ofstream(dir / c.file, std::ios::binary) << c.bytes;
    std::string error;
    auto size = ReadPictureSize(dir / c.file, error);
    if (c.width == 0) {
      EXPECT_FALSE(size);
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    } else {
      ASSERT_TRUE(size) << error;
      EXPECT_NEAR(size->width, c.width, 1e-9);
      EXPECT_NEAR(size->height, c.height, 1e-9);
    }
  }
}

}  // namespace
}  // namespace halvion::testing

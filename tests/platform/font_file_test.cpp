/*
 * Compares the fonts that Fonts hands out with fonts SDL2_ttf opens from the same path, and checks
 * which files MappedFile accepts. The candidate list of Fonts is static and outlives a test, so
 * the fixture sets it back to the defaults before and after each one. GameFontPath works out the
 * expected path without calling Fonts::Get, and the fixture's tests are skipped when it finds
 * none.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/mapped_file.h"
#include "platform/render/fonts.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, FreeSurface>;

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the caller opens it.
  std::ofstream(file, std::ios::binary) << bytes;
}

// The first default candidate SDL2_ttf opens from its path by itself, as the game should find it.
std::string GameFontPath() {
  // An empty result also covers SDL2_ttf failing to start; SetUp turns both into a skip.
  if (!TTF_WasInit() && TTF_Init() != 0) return {};
  for (const std::string& candidate : Fonts::DefaultCandidates())
    if (TTF_Font* f = TTF_OpenFont(candidate.c_str(), 32)) {
      TTF_CloseFont(f);
      return candidate;
    }
  return {};
}

// Compares only w * BytesPerPixel bytes of each row, since the padding up to pitch is not picture.
// A null surface counts as different, so a failed render fails the test instead of matching
// another failed one.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch,
                    static_cast<char*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w) * a->format->BytesPerPixel) != 0)
      return false;
  return true;
}

class FontFile : public ::testing::Test {
 protected:
  void SetUp() override {
    font = GameFontPath();
    if (font.empty()) GTEST_SKIP() << "no Japanese font installed";
    Fonts::SetCandidates(Fonts::DefaultCandidates());
    ASSERT_NE(Fonts::Get(32), nullptr);
    ASSERT_EQ(Fonts::path(), font);
  }
  void TearDown() override { Fonts::SetCandidates(Fonts::DefaultCandidates()); }
  std::string font;
  TempDir dir;
};

TEST_F(FontFile, EverySizeDrawsAsTheFontOpenedFromItsPath) {
  // Sizes opened one after another share one copy of the file; each must still draw exactly as
  // SDL2_ttf draws the font opened on its own from the path, the earlier sizes included.
  const std::vector<int> sizes = {20, 40, 110, 26};
  // All sizes are opened before the first is drawn, so size 20 is rendered after 40, 110 and 26
  // have been opened on the same data.
  std::vector<TTF_Font*> opened;
  for (int size : sizes) opened.push_back(Fonts::Get(size));
  for (size_t i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE("size " + std::to_string(sizes[i]));
    ASSERT_NE(opened[i], nullptr);
    EXPECT_EQ(Fonts::Get(sizes[i]), opened[i]) << "a size is opened once";
    TTF_Font* own = TTF_OpenFont(font.c_str(), sizes[i]);
    ASSERT_NE(own, nullptr);
    SDL_Color white{255, 255, 255, 255};
    Picture ours(TTF_RenderUTF8_Blended(opened[i], "HALVION 日本語 億円", white));
    Picture theirs(TTF_RenderUTF8_Blended(own, "HALVION 日本語 億円", white));
    // The rendered picture has its own pixels, so the font can go first. The fonts in opened are
    // not closed here: Fonts hands out the same pointers again.
    TTF_CloseFont(own);
    EXPECT_TRUE(SamePixels(ours.get(), theirs.get()));
  }
}

TEST_F(FontFile, CandidatesThatDoNotOpenAreSkipped) {
  WriteFile(dir / "empty.ttf", "");
  // Long enough not to count as empty, so it has to be refused for its content.
  WriteFile(dir / "notes.ttf", std::string("not a font at all, only words\n") + std::string(4096, 'x'));
  std::filesystem::create_directories(dir / "folder.ttf");
  struct Case {
    const char* what;
    std::filesystem::path candidate;
  };
  const std::vector<Case> cases = {{"missing", dir / "none.ttf"},
                                   {"empty", dir / "empty.ttf"},
                                   {"not a font", dir / "notes.ttf"},
                                   {"a folder", dir / "folder.ttf"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fonts::SetCandidates({c.candidate.string()});
    EXPECT_EQ(Fonts::Get(30), nullptr);
    EXPECT_EQ(Fonts::path(), "");
    // Behind the one that fails, the next candidate is taken.
    Fonts::SetCandidates({c.candidate.string(), font});
    // Size 30 has just failed with the previous list; that failure must not be remembered once the
    // list changes. Size 12 has not been asked for before in this test.
    EXPECT_NE(Fonts::Get(30), nullptr);
    EXPECT_NE(Fonts::Get(12), nullptr);
    EXPECT_EQ(Fonts::path(), font);
  }
}

TEST(MappedFileTest, HoldsTheFileByteForByte) {
  TempDir dir;
  std::string bytes;
  // i * 7 alone repeats every 256 bytes; adding i / 256 shifts each block by one, so a misplaced
  // block shows up. Byte 0 is 0, byte 256 is 1792 + 1, which is 1 in the low byte, and byte 4096
  // is 16.
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7 + i / 256);
  WriteFile(dir / "a.bin", bytes);
  std::string error;
  // The limit equals the file's size, so a file exactly at its limit must still open.
  std::unique_ptr<MappedFile> m = MappedFile::Open(dir / "a.bin", bytes.size(), error);
  ASSERT_NE(m, nullptr) << error;
  ASSERT_EQ(m->size(), bytes.size());
  EXPECT_EQ(std::string(static_cast<const char*>(m->data()), m->size()), bytes);
}

TEST(MappedFileTest, RefusesWhatIsNotAPlainFileWithinItsLimit) {
  TempDir dir;
  // One byte above the limit of 1000 used below.
  WriteFile(dir / "big.bin", std::string(1001, 'b'));
  WriteFile(dir / "empty.bin", "");
  std::filesystem::create_directories(dir / "folder");
  struct Case {
    std::filesystem::path file;
    std::string error;
  };
  const std::vector<Case> cases = {{dir / "none.bin", "no such file"},
                                   {dir / "folder", "a folder, not a regular file"},
                                   {dir / "big.bin", "1001 bytes, above the limit of 1000 bytes"},
                                   {dir / "empty.bin", "cannot be read"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(MappedFile::Open(c.file, 1000, error), nullptr) << c.file;
    EXPECT_EQ(error, c.error) << c.file;
  }
}

}  // namespace
}  // namespace halvion::testing

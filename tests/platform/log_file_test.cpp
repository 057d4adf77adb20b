#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/log.h"
#include "tests/support/test_world.h"

namespace halvion {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  void TearDown() override {
    Log::SetFile("");
    Log::SetEcho(true);
  }
  fs::path Path() const { return dir_ / "game.log"; }
  fs::path Kept() const { return dir_ / "game.log.1"; }
  testing::TempDir dir_;
};

// Lines of 9 bytes each ("line NNN" and the newline) into a file of at most 40 bytes: four
// fit, the fifth starts a fresh file and the full one is kept aside.
TEST_F(LogFileTest, AFullFileIsKeptAsideOnceAndAFreshOneStarts) {
  Log::SetFile(Path().string(), 40);
  for (int i = 100; i < 104; ++i) Log::Info("line " + std::to_string(i));
  EXPECT_EQ(ReadText(Path()), "line 100\nline 101\nline 102\nline 103\n");
  EXPECT_FALSE(fs::exists(Kept())) << "not full yet";

  Log::Info("line 104");
  EXPECT_EQ(ReadText(Path()), "line 104\n");
  EXPECT_EQ(ReadText(Kept()), "line 100\nline 101\nline 102\nline 103\n");

  // The next rotation replaces the kept file: only the last one stays.
  for (int i = 105; i < 109; ++i) Log::Info("line " + std::to_string(i));
  EXPECT_EQ(ReadText(Path()), "line 108\n");
  EXPECT_EQ(ReadText(Kept()), "line 104\nline 105\nline 106\nline 107\n");
  EXPECT_FALSE(fs::exists(dir_ / "game.log.2"));
}

// A run appends to the file an earlier run left, and rotates it at once when it is full.
TEST_F(LogFileTest, TheFileOfAnEarlierRunCountsTowardsTheLimit) {
  struct Case {
    std::string earlier;
    std::string file;  // after one more line
    std::string kept;  // "" when nothing was kept aside
  } cases[] = {
      {"", "line 200\n", ""},
      {"old 1\n", "old 1\nline 200\n", ""},
      // 32 bytes and 9 more pass the limit of 40; a file already at the limit moves aside too.
      {"0123456789012345678901234567890\n", "line 200\n", "0123456789012345678901234567890\n"},
      {std::string(40, 'x'), "line 200\n", std::string(40, 'x')},
  };
  for (const Case& c : cases) {
    fs::remove(Path());
    fs::remove(Kept());
    if (!c.earlier.empty()) std::ofstream(Path(), std::ios::binary) << c.earlier;
    Log::SetFile(Path().string(), 40);
    Log::Info("line 200");
    Log::SetFile("");
    EXPECT_EQ(ReadText(Path()), c.file) << c.earlier;
    if (!c.kept.empty())
      EXPECT_EQ(ReadText(Kept()), c.kept) << c.earlier;
    else
      EXPECT_FALSE(fs::exists(Kept())) << c.earlier;
  }
}

// One line longer than the limit is still written whole, into a file of its own.
TEST_F(LogFileTest, ALineLongerThanTheLimitIsWrittenWhole) {
  Log::SetFile(Path().string(), 10);
  std::string longLine(25, 'y');
  Log::Info(longLine);
  EXPECT_EQ(ReadText(Path()), longLine + "\n");
  Log::Info("z");
  EXPECT_EQ(ReadText(Path()), "z\n");
  EXPECT_EQ(ReadText(Kept()), longLine + "\n");
}

}  // namespace
}  // namespace halvion

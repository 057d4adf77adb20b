// Sharing: the first-share gift, the clipboard and the desktop share.
#include "platform/system/share.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "platform/system/system.h"
#include "sharing/class_tool_share.h"
#include "sharing/share_gift.h"
#include "tests/support/game_frame.h"

namespace halvion::testing {
namespace {
namespace fs = std::filesystem;

// Give draws slots until one is acceptable: here 16 and the two 2s are turned down and 7 is taken,
// since slot 2 is already unlocked. Giving also sets oneFlag, so the second call returns -1
// although slot 3 is still locked.
TEST(ShareGift, TheFirstShareGivesOneLockedWingmanAndNoLaterOne) {
  GlobalParam record;
  std::deque<int> draws = {16, 2, 2, 7};  // 16 lies past the first 16 wingmen
  record.wingUnlock[2] = 1;
  auto draw = [&](int min, int max) {
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 16);
    // A queue that runs dry yields 0, a locked slot in a new record, so a Give that drew too often
    // would return 0 and fail the check on 7.
    int v = draws.empty() ? 0 : draws.front();
    if (!draws.empty()) draws.pop_front();
    return v;
  };
  EXPECT_EQ(ShareGift::Give(record, draw), 7);
  EXPECT_EQ(record.wingUnlock[7], 1);
  EXPECT_EQ(record.wingUnlock[16], 0);
  EXPECT_EQ(record.oneFlag, 1);
  draws = {3};
  EXPECT_EQ(ShareGift::Give(record, draw), -1) << "a second share never rewards";
  EXPECT_EQ(record.wingUnlock[3], 0);
}

TEST(ShareGift, WithTheFirst16UnlockedNothingIsGivenButTheFlagIsSet) {
  GlobalParam record;
  for (int i = 0; i < 16; ++i) record.wingUnlock[i] = 1;
  int calls = 0;
  // The draws go round 0 to 15, twelve full rounds and 8 more, before Give stops at its limit of
  // 200. The flag is used up even without a gift.
  EXPECT_EQ(ShareGift::Give(record, [&](int, int) { return calls++ % 16; }), -1);
  EXPECT_EQ(calls, 200);
  EXPECT_EQ(record.oneFlag, 1);
  EXPECT_EQ(record.wingUnlock[16], 0) << "aircraft 16 is never a gift";
}

TEST(ShareGift, ASlotWithoutAnAircraftIsNeverGiven) {
  GlobalParam record;
  std::deque<int> draws = {4, 5};
  auto draw = [&](int, int) {
    int v = draws.empty() ? 0 : draws.front();
    if (!draws.empty()) draws.pop_front();
    return v;
  };
  // The predicate says whether a slot has an aircraft; 4 is refused and the next draw, 5, is
  // taken.
  EXPECT_EQ(ShareGift::Give(record, draw, [](int a) { return a != 4; }), 5);
  EXPECT_EQ(record.wingUnlock[4], 0);
}

TEST(Clipboard, EmptyGivesEmptyAndTextRoundTrips) {
  System::SetClipboardText("");
  EXPECT_EQ(ClassTool::ImportString(), "");
  ClassTool::ExportString("KhoDAW1I");
  EXPECT_EQ(ClassTool::ImportString(), "KhoDAW1I");
  System::SetClipboardText("");
}

TEST(PicturesFolder, ReadsTheUserDirsFile) {
  // $HOME is replaced only as a whole name, so $HOMEX is refused, as are relative and unquoted
  // paths; leading blanks and a trailing carriage return do no harm.
  struct Case {
    const char* file;
    const char* folder;
  };
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/data/pics\"\r\n", "/data/pics"},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/p"},
      {"XDG_PICTURES_DIR=\"$HOMEX/pics\"\n", ""},
      {"XDG_PICTURES_DIR=\"relative/pics\"\n", ""},
      {"XDG_PICTURES_DIR=$HOME/unquoted\n", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(System::PicturesFolderIn(c.file, "/home/p").string(), c.folder) << c.file;
}

TEST(DesktopShare, KeepsEveryPictureAndPutsTheTextOnTheClipboard) {
  TempDir dir;
  const fs::path picture = dir.path() / "image.png";
  { std::ofstream(picture) << "png"; }
  // Both calls share one source and one folder, which the test has not created, so the share has
  // to make the folder and find a second free name.
  auto first = System::ShareOnDesktop(picture, "HALVION #HALVION", dir.path() / "Pictures");
  auto second = System::ShareOnDesktop(picture, "HALVION #HALVION", dir.path() / "Pictures");
  EXPECT_EQ(first.how, "desktop");
  ASSERT_FALSE(first.picture.empty());
  ASSERT_FALSE(second.picture.empty());
  EXPECT_NE(first.picture, second.picture) << "a later share keeps the earlier picture";
  EXPECT_TRUE(fs::exists(first.picture));
  EXPECT_TRUE(fs::exists(second.picture));
  EXPECT_EQ(System::GetClipboardText(), "HALVION #HALVION");
  // Comes after the clipboard check because this call brings a text of its own.
  auto missing = System::ShareOnDesktop(dir.path() / "none.png", "x", dir.path() / "Pictures");
  EXPECT_EQ(missing.how, "failed");
  System::SetClipboardText("");
}

}  // namespace
}  // namespace halvion::testing

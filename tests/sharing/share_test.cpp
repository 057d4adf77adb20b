// Sharing: the first-share gift, the clipboard, the screenshot and the desktop share, and the
// share button's routine through the frame loop.
#include "platform/system/share.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/system/system.h"
#include "sharing/class_tool_share.h"
#include "sharing/share_gift.h"
#include "sharing/tweet.h"
#include "tests/support/game_frame.h"
#include "ui/s_button.h"

namespace halvion::testing {
namespace {
namespace fs = std::filesystem;

TEST(ShareGift, TheFirstShareGivesOneLockedWingmanAndNoLaterOne) {
  GlobalParam record;
  std::deque<int> draws = {16, 2, 2, 7};  // 16 lies past the first 16 wingmen
  record.wingUnlock[2] = 1;
  auto draw = [&](int min, int max) {
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 16);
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
  EXPECT_EQ(ShareGift::Give(record, [&](int, int) { return calls++ % 16; }), -1);
  EXPECT_EQ(calls, 200);
  EXPECT_EQ(record.oneFlag, 1);
  EXPECT_EQ(record.wingUnlock[16], 0) << "aircraft 16 is never a gift";
}

TEST(Clipboard, EmptyGivesEmptyAndTextRoundTrips) {
  System::SetClipboardText("");
  EXPECT_EQ(ClassTool::ImportString(), "");
  ClassTool::ExportString("KhoDAW1I");
  EXPECT_EQ(ClassTool::ImportString(), "KhoDAW1I");
  System::SetClipboardText("");
}

TEST(PicturesFolder, ReadsTheUserDirsFile) {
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
  auto first = System::ShareOnDesktop(picture, "HALVION #HALVION", dir.path() / "Pictures");
  auto second = System::ShareOnDesktop(picture, "HALVION #HALVION", dir.path() / "Pictures");
  EXPECT_EQ(first.how, "desktop");
  ASSERT_FALSE(first.picture.empty());
  ASSERT_FALSE(second.picture.empty());
  EXPECT_NE(first.picture, second.picture) << "a later share keeps the earlier picture";
  EXPECT_TRUE(fs::exists(first.picture));
  EXPECT_TRUE(fs::exists(second.picture));
  EXPECT_EQ(System::GetClipboardText(), "HALVION #HALVION");
  auto missing = System::ShareOnDesktop(dir.path() / "none.png", "x", dir.path() / "Pictures");
  EXPECT_EQ(missing.how, "failed");
  System::SetClipboardText("");
}

class ShareButton : public ::testing::Test, public GameFrame {
 protected:
  ShareButton() : GameFrame("en", RegisterGameComponents) {
    System::SetCacheFolder(dir.path() / "cache");
    System::SetHeadless(true);
    w->AddSystem<Renderer>();
    GameObject* o = w->CreateGameObject("t");
    o->AddComponent<SpriteRenderer>();
    button = o->AddComponent<SButton>();
    button->key = KeyCode::T;
    tweet = o->AddComponent<Tweet>();
    tweet->Message = "HALVION";
    tweet->URL = "#HALVION";
    Frames(2);
  }
  ~ShareButton() {
    System::SetCacheFolder({});
    System::SetHeadless(false);
  }
  void PressShare() {
    input->next.push_back({.type = InputEvent::Type::KeyDown, .key = KeyCode::T});
    Frames(1);
    input->next.push_back({.type = InputEvent::Type::KeyUp, .key = KeyCode::T});
    Frames(1);
  }
  SButton* button = nullptr;
  Tweet* tweet = nullptr;
};

TEST_F(ShareButton, SharesAScreenPictureAndGivesTheFirstShareAWingman) {
  record().Load();
  record().oneFlag = 0;
  int before = 0;
  for (int v : record().wingUnlock) before += v > 0;
  Time::SetTimeScale(0);  // a paused battle
  PressShare();
  EXPECT_EQ(Time::timeScale(), 1) << "the routine runs in play time";
  Frames(45);
  EXPECT_EQ(tweet->step, 5);
  EXPECT_EQ(tweet->shares, 1);
  EXPECT_EQ(System::lastShare().how, "headless");
  EXPECT_EQ(System::lastShare().text, "HALVION #HALVION");
  EXPECT_EQ(tweet->picture, (dir.path() / "cache" / "image.png").string());
  SDL_Surface* png = IMG_Load(tweet->picture.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 960);
  EXPECT_EQ(png->h, 544);
  EXPECT_EQ(png->format->Amask, 0u) << "RGB, no alpha";
  SDL_FreeSurface(png);
  ASSERT_GE(tweet->gift, 0);
  EXPECT_EQ(Stored()->wingUnlock[tweet->gift], 1);
  EXPECT_EQ(Stored()->oneFlag, 1);
  const int first = tweet->gift;
  PressShare();
  Frames(45);
  EXPECT_EQ(tweet->shares, 2);
  EXPECT_EQ(tweet->gift, -1) << "a second share never rewards";
  int unlocked = 0;
  auto stored = Stored();
  for (int v : stored->wingUnlock) unlocked += v > 0;
  EXPECT_EQ(unlocked, before + 1) << first;
}

TEST_F(ShareButton, APressDuringAShareStartsASecondShare) {
  PressShare();
  Frames(10);
  PressShare();
  Frames(60);
  EXPECT_EQ(tweet->shares, 2);
}

}  // namespace
}  // namespace halvion::testing

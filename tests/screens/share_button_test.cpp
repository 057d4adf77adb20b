// The results scene's share button through the frame loop: a tap takes an RGB picture of the
// screen, hands it to the share function and gives the first share a wingman.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "platform/system/share.h"
#include "platform/system/system.h"
#include "sharing/tweet.h"
#include "tests/screens/screen_flow.h"
#include "ui/message_box.h"

namespace halvion::testing {
namespace {

// The results scene's share button, pressed by a tap as a player presses it.
class ShareButton : public ::testing::Test, public ScreenFlow {
 protected:
  ShareButton() {
    System::SetCacheFolder(dir.path() / "cache");
    System::SetHeadless(true);
    w->AddSystem<Renderer>();
    record().Save();
    w->LoadSceneNow("Clear");
    Frames(2);
    tweet = w->FindObjectOfType<Tweet>();
  }
  ~ShareButton() {
    System::SetCacheFolder({});
    System::SetHeadless(false);
  }
  void PressShare() {
    ASSERT_NE(tweet, nullptr);
    const Vector2 at{910, 42};  // the button's centre on the 960 x 544 screen
    input->next.push_back({.type = InputEvent::Type::MouseDown, .button = 0, .position = at});
    Frames(1);
    input->next.push_back({.type = InputEvent::Type::MouseUp, .button = 0, .position = at});
    Frames(1);
  }
  Tweet* tweet = nullptr;
};

TEST_F(ShareButton, SharesAScreenPictureAndGivesTheFirstShareAWingman) {
  ASSERT_EQ(record().oneFlag, 0);
  int before = 0;
  for (int v : record().wingUnlock) before += v > 0;
  Time::SetTimeScale(0);  // a paused battle
  PressShare();
  EXPECT_EQ(Time::timeScale(), 1) << "the routine runs in play time";
  Frames(45);
  EXPECT_EQ(tweet->step, 5);
  EXPECT_EQ(tweet->shares, 1);
#ifdef __EMSCRIPTEN__
  EXPECT_EQ(System::lastShare().how, "page");  // the page hands it to the browser's share
#else
  EXPECT_EQ(System::lastShare().how, "headless");
#endif
  EXPECT_EQ(System::lastShare().text, "HALVION #HALVION");
  EXPECT_EQ(tweet->picture, (dir.path() / "cache" / "image.png").string());
  SDL_Surface* png = IMG_Load(tweet->picture.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 960);
  EXPECT_EQ(png->h, 544);
#ifndef __EMSCRIPTEN__  // the page's PNG writer stores every picture with an alpha channel
  EXPECT_EQ(png->format->Amask, 0u) << "RGB, no alpha";
#endif
  SDL_FreeSurface(png);
  ASSERT_GE(tweet->gift, 0);
  std::string told;
  for (const messageBox* box : w->FindObjectsOfType<messageBox>()) told += box->shownText();
  EXPECT_NE(told.find("UNLOCK WINGMAN ["), std::string::npos) << told;
  EXPECT_EQ(told.find("[]"), std::string::npos) << "the gift is an aircraft that exists: " << told;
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

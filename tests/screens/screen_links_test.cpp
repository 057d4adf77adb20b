// Every link a screen opens, through the frame loop: which button or key opens which page.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/system/system.h"
#include "tests/screens/screen_flow.h"

namespace halvion::testing {
namespace {

class ScreenLinks : public ::testing::Test, public ScreenFlow {
 public:
  void SetUp() override {
    wasHeadless_ = System::headless();
    System::SetHeadless(true);  // links are noted, never handed to a browser
  }
  void TearDown() override { System::SetHeadless(wasHeadless_); }
  // A tap on a point of the screen, in pixels from the top-left.
  void Tap(Vector2 at) {
    Feed({.type = InputEvent::Type::MouseDown, .button = 0, .position = at});
    Frames(1);
    Feed({.type = InputEvent::Type::MouseUp, .button = 0, .position = at});
    Frames(4);
  }
  bool wasHeadless_ = false;
};

TEST_F(ScreenLinks, EachButtonOpensItsOwnPage) {
  const float W = 960, H = 544;
  struct Case {
    const char* what;
    const char* scene;
    float wait;  // seconds before the buttons are up
    std::function<void(ScreenLinks&)> press;
    std::string_view link;
  };
  const Case cases[] = {
      {"title web button", "titol", 0.8f, [](ScreenLinks& f) { f.Press(KeyCode::JoystickButton3); },
       Links::kPromotionPage},
      {"title chat button", "titol", 0.8f,
       [&](ScreenLinks& f) {
         f.Tap({W - 10 - 75, 10 + 75});  // the middle of the 150-pixel bubble in the top-right corner
       },
       Links::kCommunityWebPage},
      {"game over web button", "gameover", 1.4f, [](ScreenLinks& f) { f.Press(KeyCode::JoystickButton3); },
       Links::kMakerHomePage},
      {"results promotion button", "Clear", 2.0f,
       [&](ScreenLinks& f) {
         f.Tap({210 + 105, H / 12 + 105});
       },
       Links::kPromotionPage},
  };
  std::set<std::string> pages;
  for (const Case& c : cases) {
    ClassTool::ResetButtonState();
    NewPlayer();
    record().stage = 2;
    Open(c.scene);
    Seconds(c.wait);
    System::OpenURL("none yet");
    c.press(*this);
    ASSERT_FALSE(Links::Get(c.link).empty()) << c.what;
    EXPECT_EQ(System::lastOpenedURL(), Links::Get(c.link)) << c.what;
    EXPECT_EQ(w->sceneName(), c.scene) << c.what << ": a link leaves the screen where it is";
    pages.insert(Links::Get(c.link));
  }
  EXPECT_EQ(pages.size(), 3u) << "three different pages";
}

// The results' promotion button shows only once the reward is counted in.
TEST_F(ScreenLinks, TheResultsLinkWaitsForTheCountIn) {
  NewPlayer();
  record().getGold = 30;
  record().score = 40;
  Open("Clear");
  Seconds(1.0f);
  System::OpenURL("none yet");
  Tap({210 + 105, 544 / 12 + 105});
  EXPECT_EQ(System::lastOpenedURL(), "none yet") << "before the count-in";
  Seconds(1.5f);
  Tap({210 + 105, 544 / 12 + 105});
  EXPECT_EQ(System::lastOpenedURL(), Links::Get(Links::kPromotionPage));
}

}  // namespace
}  // namespace halvion::testing

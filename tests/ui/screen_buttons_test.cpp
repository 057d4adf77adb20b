// Screen buttons through a real frame loop: a screen asks for its buttons every frame and
// input arrives as events, as it does in the game.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "tests/ui/ui_frame.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_sprites.h"
#include "ui/s_button.h"

namespace halvion::testing {
namespace {

// The main action button (210 × 210) and a back button (110 × 110) at their usual places.
constexpr Vector2 kMainAt{480 - 105, 3 * 544 / 4 - 105};
// The main button's corner is 375, 303, as 3 × 544 / 4 is 408; half its size, 105, leads to this
// centre. The back button's corner is 850, 414, and 55 leads to its centre.
constexpr Vector2 kMainCentre{480, 408};
constexpr Vector2 kBackAt{960 - 110, 544 - 130};
constexpr Vector2 kBackCentre{905, 469};
constexpr Vector2 kNowhere{100, 100};

// The screen callback asks for the buttons in every frame and stores each answer; tests change the
// flags, the key or the captions between frames and then count the answers. As the callback
// captures `this`, changes to the members take effect at the next frame.
class ScreenButtons : public ::testing::Test, public UiFrame {
 protected:
  ScreenButtons() {
    main = ClassTool::Load("ui", "button");
    back = ClassTool::Load("ui", "back");
    screen->frame = [this] {
      // Comes before the requests in each frame, so that they are answered from the state of this
      // frame.
      ClassTool::UpdateButton();
      if (askMain)
        mainPressed.push_back(ClassTool::Button(kMainAt.x, kMainAt.y, 210, 210, main, mainKey, mainDialog,
                                                mainJp, mainEn, KeyCode::None));
      if (askBack) backPressed.push_back(ClassTool::Button(kBackAt.x, kBackAt.y, 110, 110, back));
    };
  }
  // Finds a button by its picture, or gives null when none is alive. The button belongs to the
  // list: after ClearButton or a retirement the pointer must be fetched again.
  SButton* Live(const ClassTool::ButtonTexture& tx) {
    for (const auto& entry : ClassTool::buttonList())
      if (entry.texture == tx) return entry.button.get();
    return nullptr;
  }
  // Presses seen since the last call.
  int MainPresses() {
    // Counts and empties the record, so each check covers only the frames since the one before it.
    int n = 0;
    for (bool p : mainPressed) n += p;
    mainPressed.clear();
    return n;
  }
  int BackPresses() {
    int n = 0;
    for (bool p : backPressed) n += p;
    backPressed.clear();
    return n;
  }

  ClassTool::ButtonTexture main, back;
  bool askMain = true, askBack = false, mainDialog = false;
  KeyCode mainKey = KeyCode::Z;
  ClassTool::Caption mainJp, mainEn;
  std::vector<bool> mainPressed, backPressed;
};

TEST_F(ScreenButtons, APressIsReportedOnceAndAgainAfterARelease) {
  Frames(2);
  ASSERT_NE(Live(main), nullptr);
  TouchDown(kMainCentre);
  Frames(6);
  EXPECT_EQ(MainPresses(), 1) << "a finger held six frames presses once";
  TouchUp(kMainCentre);
  Frames(2);
  MouseDown(kMainCentre);
  Frames(6);
  EXPECT_EQ(MainPresses(), 1) << "the mouse the same";
  MouseUp(kMainCentre);
  Frames(2);
  EXPECT_EQ(MainPresses(), 0);
  KeyDown(KeyCode::Z);
  Frames(4);
  KeyUp(KeyCode::Z);
  Frames(1);
  KeyDown(KeyCode::Z);
  Frames(1);
  // Two, because both key presses since the last count are included. The frame after KeyUp lets
  // the release be seen; without it the second press could not be told from a held key.
  EXPECT_EQ(MainPresses(), 2) << "the key: once per press";
  TouchDown(kNowhere);
  Frames(3);
  EXPECT_EQ(MainPresses(), 0) << "a touch elsewhere";
  TouchUp(kNowhere);
  // A pad's confirm button, when the screen gives the button the Ok key.
  mainKey = ClassTool::Ok;
  // The live button was made with the Z key. Clearing the list has the next request make it anew
  // with Ok.
  ClassTool::ClearButton();
  Frames(2);
  Feed({.type = InputEvent::Type::PadButtonDown, .button = 0, .pad = 1});
  Frames(3);
  Feed({.type = InputEvent::Type::PadButtonUp, .button = 0, .pad = 1});
  Frames(1);
  EXPECT_EQ(MainPresses(), 1) << "pad button 0";
}

TEST_F(ScreenButtons, ThePressRingAppearsAtThePointAndGoes) {
  ClassTool::ButtonEffect(kMainCentre.x, kMainCentre.y);
  GameObject* ring = w->Find("FlashRingFlame03");
  ASSERT_NE(ring, nullptr);
  Ref<GameObject> held(ring);
  EXPECT_NEAR(ring->transform().position().x, 0, 1e-5);
  // The frame's centre is at 272 and world y points up: (272 - 408) / 100 = -1.36.
  EXPECT_NEAR(ring->transform().position().y, -1.36f, 1e-5);
  // 85 frames are 2.83 s and 93 are 3.1 s, on either side of the ring's 3 s.
  Frames(85);
  EXPECT_TRUE(held);
  Frames(8);
  EXPECT_FALSE(held) << "gone after 3 s";
}

// Finger and key go down while no button is asked for. Each has to be let go before it can press,
// and lifting the finger does not make the held key count.
TEST_F(ScreenButtons, WhatIsHeldWhenAButtonAppearsDoesNotPressIt) {
  askMain = false;
  TouchDown(kMainCentre);
  KeyDown(KeyCode::Z);
  Frames(2);
  askMain = true;
  Frames(5);
  EXPECT_EQ(MainPresses(), 0) << "the finger and the key were down before the button";
  TouchUp(kMainCentre);
  Frames(3);
  EXPECT_EQ(MainPresses(), 0) << "the key is still held";
  KeyUp(KeyCode::Z);
  Frames(1);
  KeyDown(KeyCode::Z);
  Frames(1);
  EXPECT_EQ(MainPresses(), 1) << "released once, the key presses";
  KeyUp(KeyCode::Z);
  Frames(1);
  TouchDown(kMainCentre);
  Frames(2);
  EXPECT_EQ(MainPresses(), 1) << "a new finger presses";
}

// The picture is what identifies a button. The second request has another place and size, yet
// finds the first one's button, and a press is handed out once per frame.
TEST_F(ScreenButtons, TwoRequestsForOnePictureInAFrameAreOneButton) {
  std::vector<bool> second;
  screen->frame = [&] {
    ClassTool::UpdateButton();
    mainPressed.push_back(ClassTool::Button(kMainAt.x, kMainAt.y, 210, 210, main));
    second.push_back(ClassTool::Button(0, 0, 50, 50, main));
  };
  Frames(2);
  TouchDown(kMainCentre);
  Frames(1);
  EXPECT_EQ(ClassTool::buttonList().size(), 1u);
  EXPECT_TRUE(mainPressed.back());
  EXPECT_FALSE(second.back()) << "the second request sees the press already taken";
}

TEST_F(ScreenButtons, ASceneFadeShowsNothingAndReportsNothing) {
  ClassTool::FadeFlag = true;
  KeyDown(KeyCode::Z);
  TouchDown(kMainCentre);
  Frames(5);
  EXPECT_TRUE(ClassTool::buttonList().empty()) << "nothing is made during a fade";
  EXPECT_EQ(MainPresses(), 0);
  // A button made before the fade is not refreshed and fades away.
  ClassTool::FadeFlag = false;
  KeyUp(KeyCode::Z);
  TouchUp(kMainCentre);
  Frames(2);
  ASSERT_EQ(ClassTool::buttonList().size(), 1u);
  ClassTool::FadeFlag = true;
  TouchDown(kMainCentre);
  // Nine frames are 0.3 s, past the 0.2 s a button lives without a request that counts. The finger
  // stays on it all the while and must not be reported.
  Frames(9);
  EXPECT_EQ(MainPresses(), 0);
  EXPECT_TRUE(ClassTool::buttonList().empty()) << "retired about 0.2 s after the last request";
}

TEST_F(ScreenButtons, DialogModeKeepsDialogButtonsAndRetiresTheOthers) {
  askBack = true;
  Frames(2);
  ASSERT_EQ(ClassTool::buttonList().size(), 2u);
  // The question: main becomes the dialog button, back stays an ordinary one.
  ClassTool::ButtonVisible = false;
  mainDialog = true;
  // Empties the list so that the new mode shows in the next frame; otherwise the back button would
  // linger for its 0.2 s.
  ClassTool::ClearButton();
  Frames(1);
  ASSERT_NE(Live(main), nullptr);
  EXPECT_TRUE(ClassTool::isDialog());
  EXPECT_EQ(Live(back), nullptr) << "ordinary buttons are not shown";
  TouchDown(kBackCentre);
  Frames(3);
  EXPECT_EQ(BackPresses(), 0);
  TouchUp(kBackCentre);
  Frames(1);
  TouchDown(kMainCentre);
  Frames(2);
  EXPECT_EQ(MainPresses(), 1) << "the dialog button works";
}

// Both buttons are ordinary here and still asked for in every frame, but with ButtonVisible false
// the requests no longer keep them alive. The loop stops at 30 frames, so a button that never goes
// fails the test instead of hanging it.
TEST_F(ScreenButtons, OrdinaryButtonsVanishSoonAfterButtonVisibleGoesFalse) {
  askBack = true;
  Frames(2);
  ClassTool::ButtonVisible = false;
  int frames = 0;
  while (ClassTool::buttonList().size() == 2 && frames < 30) Frames(1), ++frames;
  EXPECT_GE(frames, 6) << "kept for 0.2 s (six frames at 30 per second)";
  EXPECT_LE(frames, 8);
  EXPECT_EQ(ClassTool::buttonList().size(), 1u) << "one retirement per frame";
  Frames(1);
  EXPECT_TRUE(ClassTool::buttonList().empty()) << "the other goes in the next frame";
}

TEST_F(ScreenButtons, AMessageLocksOrdinaryButtonsGreyUntilItRunsOut) {
  Frames(2);
  ClassTool::MessageFlag = 0.5f;
  Frames(1);
  // The pointer may be kept through the whole test: a message lock, unlike a dialog, leaves the
  // button alive and only greys it.
  SButton* button = Live(main);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->Unlock());
  EXPECT_FLOAT_EQ(button->sr->color.r, 0.5f) << "grey while locked";
  TouchDown(kMainCentre);
  KeyDown(KeyCode::Z);
  Frames(5);
  EXPECT_EQ(MainPresses(), 0);
  TouchUp(kMainCentre);
  KeyUp(KeyCode::Z);
  // 1 + 5 + 12 = 18 frames, or 0.6 s, have passed since the flag was set to 0.5. Finger and key
  // were let go first, so the next touch is a new press.
  Frames(12);  // the half second runs out
  EXPECT_TRUE(button->Unlock());
  EXPECT_FLOAT_EQ(button->sr->color.r, 1);
  TouchDown(kMainCentre);
  Frames(1);
  EXPECT_EQ(MainPresses(), 1);
}

TEST_F(ScreenButtons, WhileAMessageIsUpADialogHidesTheOrdinaryButtons) {
  askBack = true;
  Frames(2);
  std::vector<bool> dialog;
  // A copy of the fixture's callback, taken before it is replaced; the new one calls the copy,
  // where a call through `screen->frame` would call itself without end.
  auto ordinary = screen->frame;
  screen->frame = [&] {
    ordinary();
    dialog.push_back(ClassTool::Button(100, 100, 110, 110, ClassTool::Load("ui", "ring"), KeyCode::X, true,
                                       std::nullopt, std::nullopt, KeyCode::None));
  };
  // Far more than the dozen or so frames that follow can use up, so the message stays up to the
  // end.
  ClassTool::MessageFlag = 10;
  Frames(1);
  EXPECT_TRUE(ClassTool::isDialog());
  TouchDown(kBackCentre);
  Frames(10);
  EXPECT_EQ(BackPresses(), 0);
  EXPECT_EQ(Live(back), nullptr) << "retired: not requested successfully";
  KeyDown(KeyCode::X);
  Frames(1);
  EXPECT_TRUE(dialog.back()) << "a dialog button is never message-locked";
}

// A caption given only in the other language is not used in its place: the button then has no text
// object at all.
TEST_F(ScreenButtons, CaptionsFollowTheLanguageWithoutFallingBack) {
  struct Case {
    const char* language;
    ClassTool::Caption jp, en;
    const char* shown;  // null: no caption object
  };
  const Case cases[] = {
      {"ja", "出撃", "Sortie", "出撃"},
      {"en", "出撃", "Sortie", "Sortie"},
      {"ja", std::nullopt, "Sortie", nullptr},
      {"en", "出撃", std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    System::SetLanguageOverride(c.language);
    mainJp = c.jp;
    mainEn = c.en;
    // Makes the button anew in each round, so it takes its caption from the language and texts
    // just set and keeps nothing of the round before.
    ClassTool::ClearButton();
    Frames(2);
    SButton* button = Live(main);
    ASSERT_NE(button, nullptr);
    if (c.shown) {
      ASSERT_TRUE(button->tm) << c.language;
      EXPECT_EQ(button->tm->text, c.shown);
    } else {
      EXPECT_FALSE(button->tm) << c.language << ": no caption";
    }
  }
}

TEST_F(ScreenButtons, PlaceAndHitAreaComeFromThePictureNotTheGivenSize) {
  Camera* view = nullptr;
  for (Camera* c : Camera::allCameras()) view = c;
  ASSERT_NE(view, nullptr);
  for (float given : {210.0f, 1.0f, 900.0f}) {
    // Holds `given` by reference, which lives for one round only. Each round sets a new callback
    // before it runs a frame, and no frame runs after the loop.
    screen->frame = [&] {
      ClassTool::UpdateButton();
      mainPressed.push_back(ClassTool::Button(kMainAt.x, kMainAt.y, given, given, main));
    };
    ClassTool::ClearButton();
    Frames(2);
    SButton* button = Live(main);
    ASSERT_NE(button, nullptr);
    Bounds b = button->sr->bounds();
    // World y points up, so the top left corner pairs the smallest x with the largest y.
    Vector3 topLeft = view->WorldToTopLeftPoint({b.min.x, b.max.y, 0});
    EXPECT_NEAR(topLeft.x, kMainAt.x, 0.01) << given;
    EXPECT_NEAR(topLeft.y, kMainAt.y, 0.01) << given;
    // Just inside and just outside the picture's edge.
    TouchDown({kMainAt.x + 2, kMainAt.y + 105});
    Frames(1);
    EXPECT_EQ(MainPresses(), 1) << given;
    TouchUp({kMainAt.x + 2, kMainAt.y + 105});
    Frames(1);
    // The edge is at x = 375: 377 presses and 373 does not, even when the given size is 900 or 1.
    TouchDown({kMainAt.x - 2, kMainAt.y + 105});
    Frames(1);
    EXPECT_EQ(MainPresses(), 0) << given;
    TouchUp({kMainAt.x - 2, kMainAt.y + 105});
    Frames(1);
  }
}

TEST(ScreenButtonPlaces, ButtonPosIsTheRectangleCentreInWorldUnits) {
  struct Case {
    float aspX, aspY, x1, y1, tx, ty;
    Vector3 expected;
  };
  // The centre of the rectangle is taken from the middle of the layout. At scale 200 the layout's
  // middle is 240, 136 and the rectangle's 425, 181, which gives 1.85 and -0.45. In the last case
  // the middle of the 720 band is 360, and (360 - 545.5) / 100 = -1.855.
  const Case cases[] = {
      {100, 100, 375, 303, 210, 210, {0, -1.36f, 0}},
      {100, 100, 0, 0, 0, 0, {-4.8f, 2.72f, 0}},
      // A frame twice as fine: the layout is 480 × 272 pixels, still 100 to the unit.
      {200, 200, 370, 126, 110, 110, {1.85f, -0.45f, 0}},
      // Sizes are not truncated; the 960 × 1088 frame is taller than 4:3, so the buttons take
      // the 720-pixel band across its middle.
      {100, 50, 480, 544, 3, 3, {0.015f, -1.855f, 0}},
  };
  TestWorld w;
  for (const Case& c : cases) {
    ClassTool::AspX = c.aspX;
    ClassTool::AspY = c.aspY;
    Vector3 p = ClassTool::ButtonPos(c.x1, c.y1, c.tx, c.ty);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5) << c.x1;
    EXPECT_NEAR(p.y, c.expected.y, 1e-5) << c.y1;
    EXPECT_EQ(p.z, 0);
  }
  // AspX and AspY are static and were changed for every case, so the state is reset for the tests
  // that follow.
  ClassTool::ResetButtonState();
}

}  // namespace
}  // namespace halvion::testing

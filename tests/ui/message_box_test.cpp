// Message boxes and the small text pieces through a real frame loop: pages turn by taps and
// keys as the player gives them, in both languages.
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "tests/ui/ui_frame.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_sprites.h"
#include "ui/info_message.h"
#include "ui/onegai.h"
#include "ui/s_button.h"
#include "ui/stage_select_mode.h"
#include "ui/text_pop.h"
#include "ui/ui_dump.h"

namespace halvion::testing {
namespace {

constexpr Vector2 kTap{300, 200};

// A stand-in director that is in its stage select or not.
class Director : public Component, public StageSelectMode {
 public:
  // Starts in the stage select; a test sets it to false to begin the battle. isMenu reads it
  // afresh at each call, so no other step is needed.
  bool menu = true;
  bool isMenu() const override { return menu; }
};

// UiFrame brings the world, the input calls and the frame loop. `box` is a plain pointer to the
// box opened last. It can still be read after the last page, because closing only deactivates the
// object; tests look at `count` on a closed box.
class MessageBoxes : public ::testing::Test, public UiFrame {
 protected:
  // The lists are set before any frame runs, so the box has its pages from its first frame on.
  // They are taken by value, so a caller that opens several boxes from the same vectors keeps them
  // whole.
  messageBox* Open(std::vector<std::string> jp, std::vector<std::string> en) {
    box = w->Instantiate("messageBox", {0, 0, 0})->GetComponent<messageBox>();
    box->MessageList = std::move(jp);
    box->EnMessageList = std::move(en);
    return box;
  }
  // Pages turn on release, so the finger must be seen down in one frame and up in a later one. A
  // tap takes three frames, 0.1 s at 30 frames per second.
  void Tap() {
    TouchDown(kTap);
    Frames(1);
    TouchUp(kTap);
    Frames(2);
  }
  // Past the first second.
  void HoldOff() { Frames(32); }
  bool open() const { return box->gameObject().activeSelf(); }
  messageBox* box = nullptr;
};

// Follows `count` past the end of the shorter list. In English the texts before taps 0, 1 and 2
// are First, Second and Second; the third tap brings `count` to 3, the size of the Japanese list,
// and the box closes.
TEST_F(MessageBoxes, PagesTurnInThePlayersLanguage) {
  struct Case {
    const char* language;
    std::vector<std::string> shown;  // at the start, then after each tap while open
    int tapsToClose;
  };
  const std::vector<std::string> jp = {"一[r]枚目", "二枚目", "三枚目"};
  const std::vector<std::string> en = {"First", "Second"};
  const Case cases[] = {
      {"ja", {"一\n枚目", "二枚目", "三枚目"}, 3},
      // Three Japanese pages, two English ones: the last turn before closing shows nothing new.
      {"en", {"First", "Second", "Second"}, 3},
  };
  for (const Case& c : cases) {
    System::SetLanguageOverride(c.language);
    Open(jp, en);
    Frames(1);
    HoldOff();
    for (int tap = 0; tap < c.tapsToClose; ++tap) {
      // An assertion that stops the test, since `shown` has one entry per open page and a box
      // already closed would make the next checks meaningless.
      ASSERT_TRUE(open()) << c.language << " tap " << tap;
      EXPECT_EQ(box->shownText(), c.shown[tap]) << c.language << " before tap " << tap;
      Tap();
    }
    EXPECT_FALSE(open()) << c.language << ": the page count is the Japanese list's";
    EXPECT_EQ(box->count, 3);
  }
}

// Before the long press 1 + 3 + 10 = 14 frames have run, about 0.47 s, so the first tap falls well
// inside the hold-off.
TEST_F(MessageBoxes, PressesCountOnlyAfterTheFirstSecond) {
  Open({"一", "二"}, {"one", "two"});
  Frames(1);
  Tap();
  Frames(10);
  EXPECT_EQ(box->count, 0) << "a tap in the first second does nothing";
  // A press held across the first second turns the page when it is let go.
  TouchDown(kTap);
  // Frames 15 to 54 take the box from about 0.5 s to 1.8 s with the finger down all along, so the
  // one-second mark passes during the press.
  Frames(40);
  EXPECT_EQ(box->count, 0) << "not while held";
  TouchUp(kTap);
  Frames(2);
  EXPECT_EQ(box->count, 1);
  EXPECT_EQ(box->shownText(), "two");
  // The Ok and Cancel keys turn pages too.
  KeyDown(ClassTool::Cancel);
  Frames(1);
  KeyUp(ClassTool::Cancel);
  Frames(1);
  EXPECT_FALSE(open());
}

TEST_F(MessageBoxes, TheKeyboardTurnsPagesAsTheButtonsDo) {
  for (KeyCode key : {KeyCode::Return, KeyCode::Space, KeyCode::Z, ClassTool::Ok}) {
    Open({"一", "二"}, {"one", "two"});
    Frames(35);  // past the first second
    KeyDown(key);
    Frames(1);
    KeyUp(key);
    Frames(1);
    EXPECT_EQ(box->shownText(), "two") << static_cast<int>(key);
    // Each key needs a fresh box on its first page. The old one is destroyed and a frame run
    // before the next opens, so no earlier box can react to the next key.
    w->Destroy(&box->gameObject());
    Frames(1);
  }
}

TEST_F(MessageBoxes, TheBoxLocksTheOrdinaryButtonsWhileUp) {
  auto picture = ClassTool::Load("ui", "button");
  std::vector<bool> pressed;
  // The callback holds references to locals of this test, so it must not run after the test
  // returns. It asks for the button every frame, which keeps the button alive under the box.
  screen->frame = [&] {
    ClassTool::UpdateButton();
    pressed.push_back(ClassTool::Button(375, 303, 210, 210, picture));
  };
  Open({"一"}, {"one"});
  box->SetEnMessage("one");
  EXPECT_EQ(ClassTool::MessageFlag, 10) << "a text locks the buttons";
  Frames(6);
  // The text set the flag to 10; after six frames it stands at 0.6, so the showing box overwrites
  // the value rather than letting 10 run down.
  EXPECT_FLOAT_EQ(ClassTool::MessageFlag, 0.6f) << "kept up every frame the box shows";
  EXPECT_FALSE(ClassTool::buttonList().at(0).button->Unlock());
  HoldOff();
  // The button covers 375 to 585 across and 303 to 513 down, so 480, 408 is its centre. The one
  // touch could therefore serve both, and only the box may take it.
  TouchDown({480, 408});  // on the button, and a tap for the box
  Frames(1);
  TouchUp({480, 408});
  Frames(2);
  EXPECT_FALSE(open());
  EXPECT_LE(ClassTool::MessageFlag, 0) << "closing frees the buttons";
  for (bool p : pressed) EXPECT_FALSE(p) << "the tap that closed the box pressed nothing";
  Frames(1);
  EXPECT_TRUE(ClassTool::buttonList().at(0).button->Unlock());
}

// With `Mode` set, taps leave the page alone, and a direct call to NextMessage is the way on. No
// frame runs between that call and the last check, so the flag is exactly 0 there.
TEST_F(MessageBoxes, AQuestionTurnsOnlyWhenTheScreenSaysSo) {
  Open({"よろしいですか？"}, {"Are you sure?"});
  box->Mode = true;
  Frames(1);
  HoldOff();
  Tap();
  Tap();
  EXPECT_TRUE(open());
  EXPECT_EQ(box->count, 0);
  box->NextMessage();
  EXPECT_FALSE(open());
  EXPECT_EQ(ClassTool::MessageFlag, 0);
}

TEST_F(MessageBoxes, ATapOnAStoppedGameRestartsTheClock) {
  Open({"一", "二"}, {"one", "two"});
  Frames(1);
  Time::SetTimeScale(0);
  // One frame of 1/30 s and nine of 0.1 s make about 0.93 s, just short of the first second.
  Frames(9);
  TouchDown(kTap);
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 0) << "still inside the hold-off (0.1 s a frame while stopped)";
  TouchUp(kTap);
  Frames(2);
  TouchDown(kTap);
  Frames(1);
  // The clock runs again in the frame of the press, before the finger is lifted. The final `count`
  // of 1 shows that the earlier press, begun inside the hold-off, turned no page.
  EXPECT_EQ(Time::timeScale(), 1);
  TouchUp(kTap);
  Frames(2);
  EXPECT_EQ(box->count, 1);
}

TEST_F(MessageBoxes, EachPageHasItsPointerObject) {
  Open({"一", "二", "三"}, {"one", "two", "three"});
  // The three lists run in step with the pages: entry 0 belongs to the first page. An empty name
  // and a name that cannot be found both leave the page without a pointer.
  box->ObjList = {"ButtonText", "", "no such thing"};
  box->XList = {426, 0, 0};
  box->YList = {240, 0, 0};
  Frames(1);
  // A Ref turns false once its object is destroyed, so it can be tested after the page turn, where
  // a plain pointer could not.
  Ref<GameObject> first = box->oldObj;
  ASSERT_TRUE(first);
  // 426, 240 of 853 × 480 is pixel 479, 272 of the frame: just left of the centre.
  EXPECT_NEAR(first->transform().position().x, -0.01f, 1e-4);
  // The frame's centre is 480, 272 and 100 pixels make a unit, so pixel 479 gives (479 - 480) /
  // 100 = -0.01 across and 0 down.
  EXPECT_NEAR(first->transform().position().y, 0, 1e-4);
  HoldOff();
  Tap();
  EXPECT_FALSE(first) << "the page's pointer goes with it";
  EXPECT_FALSE(box->oldObj);
  Tap();
  EXPECT_FALSE(box->oldObj) << "an unknown name shows nothing";
}

TEST_F(MessageBoxes, InTheBattleSceneTheBoxWaitsForTheStageSelectToClose) {
  Director* director = w->CreateGameObject("main")->AddComponent<Director>();
  Open({"一", "二"}, {"one", "two"});
  Frames(1);
  // Far more than the hold-off in frames, yet none of it counts. That is why a whole HoldOff is
  // needed again once the menu is closed.
  Frames(40);
  Tap();
  EXPECT_EQ(box->count, 0) << "no time passes for it in the stage select";
  EXPECT_FALSE(box->GetComponent<Renderable>()->enabled()) << "and it is not shown";
  director->menu = false;
  Frames(1);
  EXPECT_TRUE(box->GetComponent<Renderable>()->enabled());
  HoldOff();
  Tap();
  EXPECT_EQ(box->count, 1);
}

TEST_F(MessageBoxes, TheTutorialLineRunsItsSetOnceTheBattleStarts) {
  GameObject* back = w->CreateGameObject("MessageBack");
  back->AddComponent<SpriteRenderer>();
  GameObject* text = w->CreateGameObject("InfoText");
  auto* mesh = text->AddComponent<TextMesh>();
  Director* director = w->CreateGameObject("main")->AddComponent<Director>();
  GameObject* line = w->CreateGameObject("line");
  auto* own = line->AddComponent<TextMesh>();
  line->AddComponent<InfoMessage>()->no = 0;
  Frames(60);
  EXPECT_FALSE(own->enabled());
  EXPECT_FALSE(back->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_EQ(mesh->text, "") << "nothing during the stage select";
  director->menu = false;
  Frames(1);
  EXPECT_TRUE(back->GetComponent<SpriteRenderer>()->enabled());
  struct At {
    float seconds;  // since the battle started
    const char* text;
  };
  // The times stand on either side of each change: the first line comes between 3.0 and 3.3 s, the
  // second between 8.1 and 8.4 s. The margins leave room for frame steps and float sums.
  const At timeline[] = {{3.0f, ""},
                         {3.3f, "敵生首を壁に叩きつけて倒しましょう！"},
                         {8.1f, "敵生首を壁に叩きつけて倒しましょう！"},
                         {8.4f, "敵とはブツかってもダメージはありません"}};
  // One frame has already run since the menu closed, so the count starts at 1/30 s and not at 0.
  float now = 1.0f / 30;
  for (const At& at : timeline) {
    while (now < at.seconds) Frames(1), now += 1.0f / 30;
    EXPECT_EQ(mesh->text, at.text) << at.seconds;
  }
  EXPECT_TRUE(text->activeSelf());
  // 190 frames are about 6.3 s, which takes the time from 8.4 to about 14.7 s.
  Frames(190);  // past 14.3 s
  EXPECT_FALSE(text->activeSelf()) << "put away after the last wait";
}

TEST_F(MessageBoxes, TheHintBubbleBlinksInOnceAndATapPutsItAway) {
  GameObject* bubble = w->CreateGameObject("bubble");
  auto* face = bubble->AddComponent<SpriteRenderer>();
  GameObject* caption = w->CreateGameObject("caption", &bubble->transform());
  auto* words = caption->AddComponent<TextMesh>();
  words->text = "日本語";
  auto* hint = bubble->AddComponent<Onegai>();
  hint->enMsg = "Tap to fire";
  hint->keyClaer = true;
  hint->startTime = 1;
  // Awake ran before the fields were set: the language part is applied again here as content would.
  hint->Awake();
  EXPECT_EQ(words->text, "Tap to fire");
  EXPECT_FALSE(face->enabled());
  // 28 frames are 0.93 s, just short of `startTime`; the three after them bring it to 1.03 s. From
  // there each step of three frames is one blink phase of 0.1 s.
  Frames(28);
  EXPECT_FALSE(face->enabled());
  Frames(3);  // a second has passed
  EXPECT_TRUE(face->enabled()) << "shown in the first blink";
  Frames(3);
  EXPECT_FALSE(face->enabled()) << "off for a tenth of a second";
  Frames(3);
  EXPECT_TRUE(face->enabled());
  TouchDown(kTap);
  Frames(1);
  EXPECT_FALSE(face->enabled());
  TouchUp(kTap);
  // Two seconds, twice `startTime`, so a hint that began again after the tap would have been seen
  // by now.
  Frames(60);
  EXPECT_FALSE(face->enabled()) << "it blinks in once per scene";
}

TEST_F(MessageBoxes, AFloatingTextShowsOneLanguageAndDrifts) {
  GameObject* pop = w->Instantiate("TextPop", {0, 1, 0});
  auto* text = pop->GetComponent<TextPop>();
  // Both setters are called, but the one for the language not in use must leave the text alone,
  // whichever comes last.
  text->SetTextJp("ゴールド");
  text->SetText("GOLD");
  EXPECT_EQ(text->tm->text, "GOLD");
  text->SetColor(1, 0, 0, 0.5f);
  EXPECT_EQ(text->tm->color, (Color{1, 0, 0, 0.5f}));
  text->MoveUp();
  // 25 frames are 0.83 s; the drift of one unit has to be complete by then, and MoveDown brings
  // the text back to its starting height.
  Frames(25);
  EXPECT_NEAR(pop->transform().position().y, 2, 1e-4);
  text->MoveDown();
  Frames(25);
  EXPECT_NEAR(pop->transform().position().y, 1, 1e-4);
}

TEST_F(MessageBoxes, TheDumpShowsTheOpenBoxAndTheButtons) {
  auto picture = ClassTool::Load("ui", "button");
  screen->frame = [&] {
    ClassTool::UpdateButton();
    ClassTool::Button(375, 303, 210, 210, picture, ClassTool::Ok, "はい", "Yes");
  };
  Open({"一", "二"}, {"one", "two"});
  Frames(2);
  nlohmann::json dump = UiDump(*w);
  // On a json value that is not const, a missing key yields a new null of size 0. The size check
  // therefore stops the test before element 0 is used.
  ASSERT_EQ(dump["messageBoxes"].size(), 1u);
  EXPECT_EQ(dump["messageBoxes"][0]["text"], "one");
  EXPECT_EQ(dump["messageBoxes"][0]["pages"], 2);
  ASSERT_EQ(dump["buttons"].size(), 1u);
  EXPECT_EQ(dump["buttons"][0]["picture"], "ui/button");
  EXPECT_EQ(dump["buttons"][0]["locked"], true) << "the box locks it";
  EXPECT_EQ(dump["buttons"][0]["caption"], "Yes");
  EXPECT_EQ(dump["ok"], "JoystickButton0");
  EXPECT_EQ(dump["fadeFlag"], false);
}

}  // namespace
}  // namespace halvion::testing

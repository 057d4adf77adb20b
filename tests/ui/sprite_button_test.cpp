// Sprite buttons and the pad cursor through a real frame loop: fingers, mouse, keys and pads
// arrive as input events and the button is checked once per frame, as screens read it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "tests/ui/ui_frame.h"
#include "ui/class_tool_sprites.h"
#include "ui/s_button.h"
#include "ui/select_buttons.h"

namespace halvion::testing {
namespace {

// The 210-pixel button at the centre of the frame covers x 375..585 and y 167..377.
constexpr Vector2 kCentre{480, 272};
// Left of the button's 375 and above its 167, so it misses on both axes.
constexpr Vector2 kOutside{100, 100};

// What a button reported in one frame: push while it is pressed from inside, repush while the hold
// goes on even outside, onepush and onereceive for the single frames of press and release.
struct Check {
  bool push, onepush, repush, onereceive;
};

// Screens ask their buttons for input once per frame, and this fixture does the same through the
// screen's frame callback, logging each answer. Tests feed input, run frames, then read the log;
// buttons made by MakeButton join the checks by themselves.
class SpriteButtons : public ::testing::Test, public UiFrame {
 protected:
  SpriteButtons() {
    screen->frame = [this] {
      for (const Ref<SButton>& live : checked) {
        SButton* b = live.get();
        // A destroyed button stays in the list as an empty Ref, so it is skipped here instead of
        // being removed from the list.
        if (!b) continue;
        b->UpdateCheck();
        log[b].push_back({b->push, b->onepush, b->repush, b->onereceive});
      }
    };
  }
  // World position 0, 0, 0 lands on kCentre. The renderer with its sprite is added before SButton,
  // so it is there when the button sets itself up; the keys are assigned afterwards.
  SButton* MakeButton(Vector3 at = {0, 0, 0}, KeyCode key = KeyCode::None, KeyCode key2 = KeyCode::None) {
    GameObject* o = w->CreateGameObject("b");
    o->SetLayer(5);  // "UI", drawn by the UI camera
    o->transform().SetPosition(at);
    o->AddComponent<SpriteRenderer>()->sprite = ClassTool::Load("ui", "button");
    auto* b = o->AddComponent<SButton>();
    b->key = key;
    b->key2 = key2;
    checked.push_back(b);
    return b;
  }
  // Counts press edges since the previous call, then empties the log. Read other results such as
  // log[b].back() before calling this, because back() on an empty vector is undefined.
  int Presses(SButton* b) {
    int n = 0;
    for (const Check& c : log[b]) n += c.onepush;
    log[b].clear();
    return n;
  }
  std::vector<Ref<SButton>> checked;
  // Keyed by address, which is never followed, so an entry may outlive its button. Presses empties
  // the entry, so a later button at the same address does not inherit its counts.
  std::map<SButton*, std::vector<Check>> log;
};

TEST_F(SpriteButtons, AFingerThatSlidesOnNeverPressesUntilAllAreLifted) {
  SButton* b = MakeButton();
  // The button needs frames without a finger down first; one that is already down when it appears
  // has to lift before it can press.
  Frames(2);
  TouchDown(kOutside);
  // The finger has to be seen outside for a frame before it moves, or the touch would not count as
  // one that began off the button.
  Frames(1);
  TouchMove(kCentre);
  Frames(5);
  EXPECT_EQ(Presses(b), 0);
  EXPECT_TRUE(b->sridLock);
  // A second finger inside while the first is still outside does not press either.
  TouchMove(kOutside);
  Frames(1);
  TouchDown(kCentre, 2);
  Frames(3);
  EXPECT_EQ(Presses(b), 0) << "two fingers: the outside one locks the inside one out";
  TouchUp(kOutside);
  TouchUp(kCentre, 2);
  // The lock opens once no finger is listed, and a lifted finger is still listed in the frame it
  // lifts, hence the second frame.
  Frames(2);
  EXPECT_FALSE(b->sridLock);
  TouchDown(kCentre);
  Frames(2);
  EXPECT_EQ(Presses(b), 1) << "after all fingers lifted a press works";
}

TEST_F(SpriteButtons, APressThatSlidesOffStillEndsWithARelease) {
  SButton* b = MakeButton();
  Frames(2);
  TouchDown(kCentre);
  Frames(2);
  EXPECT_TRUE(log[b].back().push);
  EXPECT_TRUE(log[b].back().repush);
  // Sliding off separates two states that were both true: push follows the finger's place, while
  // repush follows the hold and keeps the release edge pending.
  TouchMove(kOutside);
  Frames(2);
  EXPECT_FALSE(log[b].back().push) << "not pressed while outside";
  EXPECT_TRUE(log[b].back().repush) << "but the hold goes on";
  EXPECT_FALSE(log[b].back().onereceive);
  TouchUp(kOutside);
  Frames(3);  // a lifted finger is still listed (as ended) in the frame it lifts
  // The frame in which the release falls does not matter, so the edges are summed over the whole
  // log. This has to come before Presses, which clears it.
  int releases = 0;
  for (const Check& c : log[b]) releases += c.onereceive;
  EXPECT_EQ(releases, 1) << "the release edge, in one frame";
  EXPECT_FALSE(b->flagPush);
  EXPECT_EQ(Presses(b), 1);
}

TEST_F(SpriteButtons, AFingerDownWhenTheButtonAppearsMustLiftFirst) {
  // The touch begins before the button exists, so the button never sees the finger arrive and must
  // not take it for a press.
  TouchDown(kCentre);
  Frames(1);
  SButton* b = MakeButton();
  Frames(4);
  EXPECT_EQ(Presses(b), 0);
  TouchUp(kCentre);
  Frames(1);
  TouchDown(kCentre);
  Frames(1);
  EXPECT_EQ(Presses(b), 1);
}

TEST_F(SpriteButtons, DisabledOrHiddenButtonsIgnoreInputButTakeACursorPress) {
  for (bool hide : {false, true}) {
    SButton* b = MakeButton({0, 0, 0}, KeyCode::Z);
    Frames(2);
    if (hide)
      b->SetVisible(false);
    else
      b->SetEnable(false);
    // Finger and key are both held, so neither way in may get past the disabled or hidden state.
    TouchDown(kCentre);
    KeyDown(KeyCode::Z);
    Frames(3);
    EXPECT_EQ(Presses(b), 0) << (hide ? "hidden" : "disabled");
    // The pad cursor presses through this flag instead of an input event. The next check reports
    // it as a press and clears it, so one flag gives one press.
    b->nextPush = true;
    Frames(1);
    EXPECT_EQ(Presses(b), 1) << (hide ? "hidden" : "disabled") << ": the cursor's press";
    EXPECT_FALSE(b->nextPush);
    // Finger and key are let go so that the second round starts with nothing held, which would
    // otherwise block its new button.
    TouchUp(kCentre);
    KeyUp(KeyCode::Z);
    Frames(1);
    // The button of this round stays in the world at the same place, but without a check it no
    // longer reads input.
    checked.clear();
  }
}

TEST_F(SpriteButtons, ALockedButtonReportsNothingAndKeepsItsPush) {
  SButton* b = MakeButton({0, 0, 0}, KeyCode::Z);
  Frames(2);
  KeyDown(KeyCode::Z);
  Frames(1);
  EXPECT_TRUE(log[b].back().onepush);
  // Locking also dims the sprite to half brightness, and unlocking restores it, as the two colour
  // checks show.
  b->SetUnlock(false);
  EXPECT_FLOAT_EQ(b->sr->color.g, 0.5f);
  // The release happens while the button is locked and is not taken in, so push stays true
  // although the key is up.
  KeyUp(KeyCode::Z);
  Frames(3);
  EXPECT_TRUE(log[b].back().push) << "the push of the last check is kept";
  EXPECT_FALSE(log[b].back().onepush);
  KeyDown(KeyCode::Z);
  Frames(2);
  // The log has not been cleared since the start, so this total covers the press before the lock
  // and would show 2 if the later one had counted.
  EXPECT_EQ(Presses(b), 1) << "only the press before the lock";
  b->SetUnlock(true);
  EXPECT_FLOAT_EQ(b->sr->color.g, 1);
}

TEST_F(SpriteButtons, TheHalfScreenRuleAcceptsTheMiddleOnBothSides) {
  struct Case {
    ButtonRange range;
    float x;
    bool presses;
  };
  // All these x values lie on the button, which spans 375 to 585, so the half-screen rule alone
  // decides. Left accepts x up to and including 480 and Right from 480 on: 481 fails for Left, 479
  // for Right, and 480 passes for both.
  const Case cases[] = {
      {ButtonRange::Left, 480, true},   {ButtonRange::Right, 480, true}, {ButtonRange::Left, 481, false},
      {ButtonRange::Right, 479, false}, {ButtonRange::All, 560, true},   {ButtonRange::Left, 400, true},
  };
  for (const Case& c : cases) {
    checked.clear();
    SButton* b = MakeButton();
    b->Range = c.range;
    Frames(2);
    TouchDown({c.x, 272});
    Frames(1);
    EXPECT_EQ(Presses(b), c.presses ? 1 : 0) << static_cast<int>(c.range) << " at " << c.x;
    TouchUp({c.x, 272});
    Frames(1);
    // Each case has its own button at the same place, so the old one is destroyed before the next
    // is made.
    w->Destroy(&b->gameObject());
  }
}

TEST_F(SpriteButtons, PadModeShowsTheHintOfTheFirstKeyThatHasOne) {
  // One button's keys, the pad connected while it is made, and the name of the hint object
  // expected beside it. F5 has no hint, so the second key is tried after it; a first key of None
  // ends the search even if the second has one.
  struct Case {
    KeyCode key, key2;
    const char* pad;   // connected pad's name, or null
    const char* hint;  // null: none
  };
  const Case cases[] = {
      {KeyCode::Z, KeyCode::None, nullptr, "Z"},
      {KeyCode::JoystickButton0, KeyCode::Z, "XBOX 360 For Windows", "JoystickButton0x"},
      {KeyCode::JoystickButton1, KeyCode::None, "PS4 Controller", "JoystickButton1"},
      {KeyCode::F5, KeyCode::X, nullptr, "X"},
      {KeyCode::F5, KeyCode::None, nullptr, nullptr},
      {KeyCode::None, KeyCode::Z, nullptr, nullptr},  // no key: no hint
  };
  // A static flag shared by all buttons, set here before any button is switched to pad mode.
  ClassTool::padMode = true;
  int pad = 0;
  for (const Case& c : cases) {
    if (c.pad) {
      // Every pad added gets a new number, 1 and then 2, and is removed at the end of its case, so
      // the connected pad's name is the one that picks the hint's variant.
      Feed({.type = InputEvent::Type::PadAdded, .pad = ++pad, .text = c.pad});
      Frames(1);
    }
    SButton* b = MakeButton({1, 1, 0}, c.key, c.key2);
    b->SetPadMode(true);
    if (!c.hint) {
      EXPECT_FALSE(b->keyInfo) << KeyCodeName(c.key);
    } else {
      ASSERT_TRUE(b->keyInfo) << c.hint;
      EXPECT_EQ(b->keyInfo->name, c.hint);
      Vector3 at = b->keyInfo->transform().position();
      // The button stands at 1, 1, so the hint sits 0.4 to its right and 0.3 below.
      EXPECT_NEAR(at.x, 1.4f, 1e-5);
      EXPECT_NEAR(at.y, 0.7f, 1e-5);
    }
    if (c.pad) {
      Feed({.type = InputEvent::Type::PadRemoved, .pad = pad});
      Frames(1);
    }
  }
  // The hint belongs to its button: moved, grown or hidden with it at once, with no frame between.
  SButton* b = MakeButton({0, 0, 0}, KeyCode::Z);
  b->SetPadMode(true);
  Ref<GameObject> hint = b->keyInfo;
  ASSERT_TRUE(hint);
  // The same offset from the new place: -2 + 0.4 = -1.6 and 1.5 - 0.3 = 1.2.
  b->transform().SetPosition({-2, 1.5f, 0});
  EXPECT_NEAR(hint->transform().position().x, -1.6f, 1e-5);
  EXPECT_NEAR(hint->transform().position().y, 1.2f, 1e-5);
  // Doubling the scale doubles the offset as well: -2 + 0.8 = -1.2.
  b->transform().localScale = {2, 2, 1};
  EXPECT_NEAR(hint->transform().position().x, -1.2f, 1e-5) << "the hint keeps beside a grown button";
  b->transform().localScale = {1, 1, 1};
  b->gameObject().SetActive(false);
  EXPECT_FALSE(hint->activeInHierarchy()) << "a hidden button's hint hides with it";
  b->gameObject().SetActive(true);
  // The hint hides with a disabled button and goes at once when the button is retired.
  Ref<SButton> button(b);
  b->SetEnable(false);
  Frames(1);
  // Disabling turns off the hint's renderer and keeps the object, whereas Lost below destroys it.
  EXPECT_FALSE(hint->GetComponent<SpriteRenderer>()->enabled());
  b->Lost();
  Frames(1);
  EXPECT_FALSE(hint);
  EXPECT_TRUE(button) << "the button itself lingers 0.3 s";
  // Together with the frame above this makes 11 frames, about 0.37 s, which is past the 0.3 s the
  // button lingers.
  Frames(10);
  EXPECT_FALSE(button) << "then it goes";
}

TEST_F(SpriteButtons, LooksFollowPressesEnablingAndTheCaption) {
  SButton* b = MakeButton({0, 0, 0}, KeyCode::Z);
  // Short names within the ui set: "back" here is the sprite that reports itself as "ui/back".
  b->onButton = "back";
  b->offButton = "button";
  b->enButton = "ring";
  Frames(2);
  KeyDown(KeyCode::Z);
  Frames(1);
  EXPECT_EQ(b->sr->sprite->name, "ui/back") << "pressed look";
  EXPECT_LT(b->transform().localScale.x, 0.95f) << "the press squash starts";
  KeyUp(KeyCode::Z);
  // Nine frames are 0.3 s, enough for the squash to run out and the scale to return to 1.
  Frames(9);
  EXPECT_EQ(b->sr->sprite->name, "ui/button") << "released look";
  EXPECT_NEAR(b->transform().localScale.x, 1, 1e-4) << "and back to size";
  EXPECT_NEAR(b->transform().localScale.y, 1, 1e-4);

  b->SetEnable(false);
  EXPECT_EQ(b->sr->sprite->name, "ui/ring") << "disabled look";
  // The disabled look is reached gradually, flattening to 0.7 by 0.1, so the final size is read
  // after about two thirds of a second.
  Frames(20);
  EXPECT_NEAR(b->transform().localScale.x, 0.7f, 1e-4);
  EXPECT_NEAR(b->transform().localScale.y, 0.1f, 1e-4);
  b->SetEnable(true);
  Frames(4);
  EXPECT_EQ(b->sr->sprite->name, "ui/button");
  EXPECT_NEAR(b->transform().localScale.y, 1, 1e-4);

  b->SetText(std::string("出撃"));
  ASSERT_TRUE(b->tm);
  EXPECT_EQ(b->textInfo->transform().parent(), &b->transform());
  EXPECT_EQ(b->textInfo->transform().localPosition, (Vector3{0, -0.56f, -10}));
  // Readable from its first frame (also with the game's time stopped, as in the pause menu):
  // white letters over a dark rim that repeats them.
  EXPECT_EQ(b->tm->color, Color::white()) << "the caption shows at once";
  // The rim is made of further text meshes under the same object. They are collected before the
  // caption changes, to show that the same meshes follow the new text.
  std::vector<TextMesh*> rims;
  for (TextMesh* t : b->textInfo->GetComponentsInChildren<TextMesh>(true))
    if (t != b->tm.get()) rims.push_back(t);
  ASSERT_FALSE(rims.empty()) << "the caption has its rim";
  b->SetText(std::string("Sortie"));
  // SetText takes an optional string: an empty optional means no change, which is why the earlier
  // caption must still stand.
  b->SetText(std::nullopt);
  EXPECT_EQ(b->tm->text, "Sortie") << "none leaves the caption";
  for (TextMesh* r : rims) {
    EXPECT_EQ(r->text, "Sortie") << "the rim follows the caption";
    EXPECT_EQ(r->color, (Color{0, 0, 0, 1}));
    EXPECT_LT(r->sortingOrder, b->tm->sortingOrder) << "the rim lies under the letters";
  }
}

// Three buttons in a row at x -2, 0 and 2 with the cursor from its template, which starts on
// button 0. Since each x differs, the cursor's position alone tells which button it stands on.
class PadCursor : public ::testing::Test, public UiFrame {
 public:
  PadCursor() {
    ClassTool::padMode = true;
    for (int i = 0; i < 3; ++i) {
      GameObject* o = w->CreateGameObject("level" + std::to_string(i));
      o->SetLayer(5);
      o->transform().SetPosition({-2.0f + 2 * i, 0, 0});
      o->AddComponent<SpriteRenderer>()->sprite = ClassTool::Load("ui", "back");
      buttons.push_back(o->AddComponent<SButton>());
    }
    cursor = w->Instantiate("SelectCursor")->GetComponent<SelectButtons>();
    // The order of this list is the order of stepping: right and down go one further, left and up
    // one back.
    for (SButton* b : buttons) cursor->list.push_back(b);
  }
  // Positive y means up here, while the pad's axis grows downward, hence the minus sign. Both axes
  // are sent each time, so a direction left over from an earlier call is cleared: Stick(0, 0.9)
  // sends 0 for leftx and -0.9 for lefty.
  void Stick(float x, float y) {
    Feed({.type = InputEvent::Type::PadAxisMoved, .pad = 1, .axis = PadAxis::leftx, .value = x});
    Feed({.type = InputEvent::Type::PadAxisMoved, .pad = 1, .axis = PadAxis::lefty, .value = -y});
  }
  std::vector<SButton*> buttons;
  SelectButtons* cursor = nullptr;
};

TEST_F(PadCursor, StepsWithKeysDpadAndStickAndWraps) {
  Feed({.type = InputEvent::Type::PadAdded, .pad = 1, .text = "pad"});
  Frames(1);
  struct Step {
    const char* what;
    std::function<void(PadCursor&)> input;
    int now;
  };
  // One running sequence, not separate cases: each step starts where the last one ended, so
  // inserting or moving one changes the numbers after it. With three buttons, a step on from 2
  // wraps to 0 and a step back from 0 wraps to 2. A held stick steps once, but a change of
  // direction steps again without a rest.
  const Step steps[] = {
      {"right arrow", [](PadCursor& t) { t.KeyDown(KeyCode::RightArrow); }, 1},
      {"released", [](PadCursor& t) { t.KeyUp(KeyCode::RightArrow); }, 1},
      {"down arrow", [](PadCursor& t) { t.KeyDown(KeyCode::DownArrow); }, 2},
      {"right pad button wraps", [](PadCursor& t) { t.KeyDown(JoystickButton(11)); }, 0},
      {"left pad button wraps back", [](PadCursor& t) { t.KeyDown(JoystickButton(9)); }, 2},
      {"up arrow", [](PadCursor& t) { t.KeyDown(KeyCode::UpArrow); }, 1},
      {"stick right", [](PadCursor& t) { t.Stick(0.9f, 0); }, 2},
      {"stick held right", [](PadCursor& t) { t.Stick(1, 0); }, 2},
      {"stick back to rest", [](PadCursor& t) { t.Stick(0, 0); }, 2},
      {"stick left", [](PadCursor& t) { t.Stick(-0.8f, 0); }, 1},
      {"stick up-left at once", [](PadCursor& t) { t.Stick(0, 0.9f); }, 0},
      {"stick down", [](PadCursor& t) { t.Stick(0, -0.9f); }, 1},
      {"left and right in one frame",
       [](PadCursor& t) {
         // The stick still points down from the step before and is put to rest first. Left and
         // right then cancel out, so the cursor stays on 1.
         t.Stick(0, 0);
         t.KeyDown(KeyCode::LeftArrow);
         t.KeyDown(KeyCode::RightArrow);
       },
       1},
  };
  for (const Step& s : steps) {
    s.input(*this);
    Frames(1);
    for (KeyCode k : {KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::LeftArrow,
                      JoystickButton(9), JoystickButton(11)})
      if (s.now >= 0) KeyUp(k);
    EXPECT_EQ(cursor->nowButton, s.now) << s.what;
    EXPECT_EQ(cursor->transform().position().x, buttons[s.now]->transform().position().x) << s.what;
  }
}

TEST_F(PadCursor, OkPressesTheCurrentButtonAndPutsTheCursorAway) {
  std::vector<bool> pressed(3, false);
  screen->frame = [&] {
    // Remembers a press once it is seen, because OnePush is true for a single frame and the result
    // is read after two.
    for (int i = 0; i < 3; ++i) pressed[i] = pressed[i] || buttons[i]->OnePush();
  };
  Frames(1);
  KeyDown(KeyCode::RightArrow);
  Frames(1);
  KeyDown(ClassTool::Ok);
  // Two frames give the cursor time to hand its press to the button and the button time to report
  // it, whichever of them runs first in a frame.
  Frames(2);
  EXPECT_EQ(pressed, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(cursor->gameObject().activeSelf());
}

TEST_F(PadCursor, WithoutAPadInUseTheCursorPutsItselfAway) {
  // The fixture turned pad mode on and made the cursor active, so this shows the cursor noticing
  // the change by itself in the next frame.
  ClassTool::padMode = false;
  Frames(1);
  EXPECT_FALSE(cursor->gameObject().activeSelf());
  KeyDown(KeyCode::RightArrow);
  Frames(1);
  // A cursor that has put itself away no longer reads the arrow keys, so it stays on its first
  // button.
  EXPECT_EQ(cursor->nowButton, 0);
}

}  // namespace
}  // namespace halvion::testing

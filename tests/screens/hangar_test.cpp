// The hangar and the special move select through the frame loop: the carousel over every slot,
// locked slots, stock, the wingman mode and the moves of either craft.
#include <gtest/gtest.h>

#include <sstream>

#include "screens/menu.h"
#include "screens/option_select.h"
#include "tests/screens/screen_flow.h"

namespace halvion::testing {
namespace {

// Drives the hangar and the special move select with keys and drags, then checks the carousel's
// place, the buttons on offer and the stored choice. Both screens put their slots 320 units apart
// on a wheel, and the slot in the middle (stage) is the one a confirm acts on. The hangar chooses
// the flown aircraft or, in wingman mode, its companion; wingFlag in the record then tells the
// move select whose move to edit. Retired buttons linger while they fade, so a check that one is
// gone has to let frames pass first.
class HangarFlow : public ::testing::Test, public ScreenFlow {
 protected:
  explicit HangarFlow(size_t aircraft = 0) : ScreenFlow("en", aircraft) {}
  menu* hangar() { return Controller<menu>(); }
  // Puts the carousel on `slot` and lets it settle there.
  void GoTo(int slot) {
    // Slot n lies at 320 × n. The frames after it let the screen take the new middle slot into
    // stage before a test reads it.
    carousel::Place(hangar()->wheel, 320.0f * slot);
    Frames(2);
  }
  // Buttons are told apart by their picture's name, and those without a picture are passed over. A
  // button that is fading out can still be found.
  bool HasButton(const char* picture) {
    for (const ClassTool::LiveButton& b : ClassTool::buttonList())
      if (b.texture && b.texture->name == picture) return true;
    return false;
  }
};

// A roster one short of the carousel, so the last slot has no aircraft.
class HangarFlowWithAnEmptySlot : public HangarFlow {
 protected:
  HangarFlowWithAnEmptySlot() : HangarFlow(menu::kSlots - 1) {}
};

TEST_F(HangarFlowWithAnEmptySlot, EverySlotIsOnTheCarouselAndOnlyBuiltAircraftCanBeChosen) {
  NewPlayer();
  // Stock is given to all slots, so a slot that stays locked does so for want of an aircraft and
  // not of machines.
  for (int i = 0; i < menu::kSlots; ++i) record().unlock[i] = 2;
  Open("menu");
  int built = 0;
  for (int i = 0; i < menu::kSlots; ++i) {
    EXPECT_NE(w->Find("sprite" + std::to_string(i)), nullptr) << i;
    if (hangar()->stats(i).present) ++built;
    EXPECT_EQ(hangar()->SlotCount(i) > 0, hangar()->stats(i).present) << "slot " << i;
  }
  ASSERT_GE(built, 1);
  ASSERT_LT(built, menu::kSlots) << "the test needs a slot without an aircraft";
  // The count serves as an index because the roster fills the slots from 0 without gaps.
  const int locked = built;  // the first slot past the built ones
  GoTo(locked);
  Frames(8);  // buttons no longer asked for fade out
  EXPECT_EQ(hangar()->stage, locked);
  EXPECT_FALSE(HasButton("battleui/start")) << "a locked slot offers no start";
  EXPECT_TRUE(HasButton("screens/back"));
  // Both confirm keys are tried, and the frames after them give a wrongly started scene change
  // time to show.
  Press(ClassTool::Ok);
  Press(KeyCode::Space);
  Frames(20);
  EXPECT_EQ(w->sceneName(), "menu") << "a locked aircraft is refused";
  EXPECT_EQ(record().cha, 0);
}

TEST_F(HangarFlow, StockDecidesTheButtonsAndAircraftZeroNeverRunsOut) {
  NewPlayer();
  record().unlock[0] = 0;
  record().unlock[1] = 0;
  Open("menu");
  // Emptied again with the screen already open, so the raise to 1 checked below has to come from a
  // running frame and not just from opening.
  record().unlock[0] = 0;  // a battle lost with aircraft 0
  Frames(1);
  // A match at position 0 means that the text starts with this line; further lines may follow it.
  EXPECT_EQ(Text("info2").rfind("REMAINING MACHINE:INFINITE\n", 0), 0u);
  EXPECT_TRUE(HasButton("battleui/start")) << "aircraft 0 can always fly";
  EXPECT_EQ(record().unlock[0], 1) << "its stock is raised on this screen";
  GoTo(1);
  EXPECT_EQ(Text("info2").rfind("REMAINING MACHINE:0\n", 0), 0u);
  Frames(8);  // retired buttons fade out
  EXPECT_FALSE(HasButton("battleui/start")) << "no machine, no sortie";
  EXPECT_FALSE(HasButton("screens/wingman"));
  Press(ClassTool::Ok);
  Frames(20);
  EXPECT_EQ(w->sceneName(), "menu");
}

TEST_F(HangarFlow, StartingSavesTheChoiceAndOpensTheBattle) {
  NewPlayer();
  record().unlock[1] = 1;
  // Starts as true so that the check below can see the start clear it.
  record().wingFlag = true;
  Open("menu");
  GoTo(1);
  Press(ClassTool::Ok);
  // Read straight after the press, before the scene changes: the choice must be saved by then.
  EXPECT_EQ(Stored()->cha, 1);
  EXPECT_FALSE(record().wingFlag);
  EXPECT_EQ(UntilSceneChanges(), "main");
}

TEST_F(HangarFlow, TheArrowKeysScrollAndTheCarouselSnapsOnASlot) {
  NewPlayer();
  Open("menu");
  Feed({.type = InputEvent::Type::KeyDown, .key = KeyCode::RightArrow});
  Frames(10);  // the axis has reached 1
  float first = hangar()->wheel.Scroll;
  Frames(1);
  // 750 units a second at 30 frames a second is 25 units a frame.
  EXPECT_NEAR(hangar()->wheel.Scroll - first, 15 * 50 / 30.0f, 0.5f) << "15 × 50 units a second";
  Feed({.type = InputEvent::Type::KeyUp, .key = KeyCode::RightArrow});
  Frames(120);
  // The slot it ends on depends on how far it coasts, so it is read from the screen, and the test
  // asks only that the wheel has moved and rests on it.
  int slot = hangar()->stage;
  EXPECT_GT(slot, 0);
  EXPECT_NEAR(hangar()->wheel.Scroll, 320.0f * slot, 1.0f) << "settled on the slot in the middle";
  EXPECT_EQ(Text("info"), hangar()->stats(slot).present ? hangar()->stats(slot).nameEn : "？？？");
}

TEST_F(HangarFlow, AShortArrowTapMovesOneSlotAndSettlesWithinHalfASecond) {
  NewPlayer();
  Open("menu");
  // Starting from slot 0 the taps lead to 1, 2 and back to 1, so both directions are covered from
  // a settled wheel.
  for (KeyCode key : {KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::LeftArrow}) {
    const int from = hangar()->stage;
    const int to = from + (key == KeyCode::RightArrow ? 1 : -1);
    Feed({.type = InputEvent::Type::KeyDown, .key = key});
    Frames(2);
    Feed({.type = InputEvent::Type::KeyUp, .key = key});
    Frames(15);  // half a second
    EXPECT_EQ(hangar()->stage, to) << "from slot " << from;
    EXPECT_NEAR(hangar()->wheel.Scroll, 320.0f * to, 2.0f) << "from slot " << from;
  }
}

TEST_F(HangarFlow, DraggingPastTheFirstSlotStopsThere) {
  NewPlayer();
  record().cha = 1;
  Open("menu");
  Feed({.type = InputEvent::Type::MouseDown, .button = 0, .position = {100, 150}});
  Frames(1);
  // Fifteen steps of 40 pixels drag 600 to the right, well past the 320 units between slot 1 and
  // slot 0.
  for (int i = 1; i <= 15; ++i) {
    Feed({.type = InputEvent::Type::MouseMove, .position = {100 + 40.0f * i, 150}});
    Frames(1);
  }
  // Checked while the button is still held: the wheel stops at the limit during the drag and does
  // not spring back to it on release.
  EXPECT_EQ(hangar()->wheel.Scroll, 0);
  Feed({.type = InputEvent::Type::MouseUp, .button = 0, .position = {700, 150}});
  Frames(90);
  EXPECT_NEAR(hangar()->wheel.Scroll, 0, 1.0f);
  EXPECT_EQ(hangar()->stage, 0);
}

TEST_F(HangarFlow, TheWingmanModeHasItsOwnPlaceAndChoice) {
  NewPlayer();
  record().unlock[1] = 1;
  record().wingUnlock[2] = 1;
  record().wingman = 2;
  record().cha = 1;
  Open("menu");
  EXPECT_EQ(hangar()->stage, 1);
  Press(KeyCode::JoystickButton2);  // wingman
  ASSERT_TRUE(hangar()->IsWingman);
  EXPECT_EQ(hangar()->stage, 2) << "the wingman's place";
  Frames(1);
  EXPECT_EQ(Text("info2").find("REMAINING"), std::string::npos) << "no stock line for a wingman";
  // Aircraft 1 can be flown here, but the wingman mode goes by wingUnlock, which was not set for
  // it.
  GoTo(1);
  Frames(12);  // unasked buttons retire one a frame
  EXPECT_FALSE(HasButton("screens/ok")) << "aircraft 1 is no wingman until unlocked";
  EXPECT_TRUE(HasButton("screens/code"));
  GoTo(2);
  Press(ClassTool::Ok);  // take this wingman
  EXPECT_FALSE(hangar()->IsWingman);
  EXPECT_EQ(Stored()->wingman, 2);
  EXPECT_TRUE(record().wingFlag);
  EXPECT_EQ(hangar()->stage, 1) << "back on the flown aircraft";
}

TEST_F(HangarFlow, BackStepsOutOfTheCodeMenuThenTheWingmanModeThenTheHangar) {
  NewPlayer();
  Open("menu");
  Press(KeyCode::JoystickButton2);
  Press(KeyCode::JoystickButton2);  // the design-code menu
  ASSERT_EQ(hangar()->IsCode, 1);
  EXPECT_TRUE(w->Find("saveCode")->activeSelf());
  Press(KeyCode::Escape);
  EXPECT_EQ(hangar()->IsCode, 0);
  // The code menu lies on top of the wingman mode, so leaving it keeps that mode on, and it takes
  // a second Escape to end it.
  EXPECT_TRUE(hangar()->IsWingman);
  Press(KeyCode::Escape);
  EXPECT_FALSE(hangar()->IsWingman);
  Press(KeyCode::Escape);
  EXPECT_EQ(UntilSceneChanges(), "Laboratory");
}

// Covers the second screen, which can be opened directly because it takes the craft to edit from
// the record.
class MoveSelectFlow : public ::testing::Test, public ScreenFlow {
 protected:
  optionSelect* select() { return Controller<optionSelect>(); }
};

// With wingFlag set the screen edits wingOption at the index wingman, here entry 2; otherwise it
// edits option at the index cha, here entry 1. The entries start with different moves, 3 and 0, so
// the starting slot shows which one was read, and the entry not edited must keep its value.
TEST_F(MoveSelectFlow, TheEditedEntryIsTheWingmansOrTheFlownAircrafts) {
  struct Case {
    bool wingFlag;
  };
  for (Case c : {Case{true}, Case{false}}) {
    // Button state is shared by the whole program, so it is reset to keep one case from affecting
    // the next.
    ClassTool::ResetButtonState();
    NewPlayer();
    record().cha = 1;
    record().wingman = 2;
    record().option[1] = 0;
    record().wingOption[2] = 3;
    // Move 1 has to be unlocked or the confirm below would be refused.
    record().optionUnlock[1] = 1;
    record().optionUnlock[3] = 1;
    record().wingFlag = c.wingFlag;
    Open("OptionSelect");
    EXPECT_EQ(select()->stage, c.wingFlag ? 3 : 0) << "starts on the equipped move";
    carousel::Place(select()->wheel, 320);  // move 1
    Frames(2);
    EXPECT_EQ(Text("info"), "Radar\n");
    EXPECT_NE(Text("info2").find("\nUSE AP:"), std::string::npos) << "the AP lines follow the description";
    Press(ClassTool::Ok);
    std::unique_ptr<GlobalParam> kept = Stored();
    EXPECT_EQ(kept->wingOption[2], c.wingFlag ? 1 : 3) << c.wingFlag;
    EXPECT_EQ(kept->option[1], c.wingFlag ? 0 : 1) << c.wingFlag;
    EXPECT_EQ(UntilSceneChanges(), "menu");
  }
}

TEST_F(MoveSelectFlow, ALockedMoveCannotBeEquipped) {
  NewPlayer();
  record().optionUnlock[2] = 0;
  Open("OptionSelect");
  carousel::Place(select()->wheel, 640);
  Frames(2);
  EXPECT_NE(Text("info2").find("\n\n\n           - LOCKED -"), std::string::npos);
  // The booster's description is wrapped to the panel.
  EXPECT_EQ(Text("info"), "Booster\n");
  // The limit is 24 bytes a line and applies to the whole panel text, including the indented
  // locked line, which takes 21.
  std::istringstream lines(Text("info2"));
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 24u) << line;
  Press(ClassTool::Ok);
  Press(KeyCode::Space);
  Frames(20);
  EXPECT_EQ(w->sceneName(), "OptionSelect");
  // Move 0 is still the stored one, so neither confirm key equipped the locked move.
  EXPECT_EQ(Stored()->option[0], 0);
  Press(KeyCode::Escape);
  EXPECT_EQ(UntilSceneChanges(), "menu") << "escape still leaves";
}

}  // namespace
}  // namespace halvion::testing

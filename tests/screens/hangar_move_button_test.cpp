// The hangar's choices in either mode, through the screens: the craft in the middle is the one
// taken, and the one whose move the select then edits.
#include <gtest/gtest.h>

#include "screens/menu.h"
#include "screens/option_select.h"
#include "tests/screens/screen_flow.h"

namespace halvion::testing {
namespace {

class HangarMoveButton : public ::testing::Test, public ScreenFlow {};

TEST_F(HangarMoveButton, TheMoveButtonEditsTheCraftInTheMiddleOfEitherMode) {
  struct Case {
    bool wingman;
    int slot;  // the craft put in the middle
  };
  for (Case c : {Case{false, 1}, Case{true, 2}}) {
    ClassTool::ResetButtonState();
    NewPlayer();
    record().unlock[1] = 1;
    record().wingUnlock[2] = 1;
    record().cha = 0;
    record().wingman = 0;
    record().optionUnlock[1] = 1;
    Open("menu");
    if (c.wingman) Press(KeyCode::JoystickButton2);
    ASSERT_EQ(Controller<menu>()->IsWingman, c.wingman);
    Controller<menu>()->wheel.Scroll = 320.0f * c.slot;
    Controller<menu>()->wheel.AddScroll = 0;
    Frames(2);
    Press(KeyCode::JoystickButton3);  // the special move button
    ASSERT_EQ(UntilSceneChanges(), "OptionSelect") << c.wingman;
    EXPECT_EQ(record().wingFlag, c.wingman);
    EXPECT_EQ(Stored()->cha, c.wingman ? 0 : c.slot) << c.wingman;
    EXPECT_EQ(Stored()->wingman, c.wingman ? c.slot : 0) << c.wingman;

    Frames(30);
    Controller<optionSelect>()->wheel.Scroll = 320;  // move 1
    Frames(2);
    Press(ClassTool::Ok);
    std::unique_ptr<GlobalParam> kept = Stored();
    EXPECT_EQ(kept->wingOption[c.slot], c.wingman ? 1 : 0) << c.wingman;
    EXPECT_EQ(kept->option[c.slot], c.wingman ? 0 : 1) << c.wingman;
    EXPECT_EQ(UntilSceneChanges(), "menu");
  }
}

// Taking a wingman stores the craft in the middle, not the one taken before.
TEST_F(HangarMoveButton, TakingAWingmanStoresTheCraftInTheMiddle) {
  NewPlayer();
  record().wingUnlock[2] = 1;
  record().wingman = 0;
  Open("menu");
  Press(KeyCode::JoystickButton2);  // wingman mode
  ASSERT_TRUE(Controller<menu>()->IsWingman);
  Controller<menu>()->wheel.Scroll = 640;
  Controller<menu>()->wheel.AddScroll = 0;
  Frames(2);
  Press(ClassTool::Ok);
  EXPECT_FALSE(Controller<menu>()->IsWingman);
  EXPECT_EQ(Stored()->wingman, 2);
  EXPECT_TRUE(record().wingFlag);
}

}  // namespace
}  // namespace halvion::testing

// The design-code states of the hangar through the frame loop: typing and pasting into the
// field, redeeming with its message box, giving today's code by copy and share.
#include <gtest/gtest.h>

#include "platform/system/share.h"
#include "platform/system/system.h"
#include "screens/menu.h"
#include "sharing/design_code.h"
#include "tests/screens/screen_flow.h"
#include "ui/message_box.h"

namespace halvion::testing {
namespace {

// Drives the hangar's design-code screens by feeding input events and advancing frames, then
// checks the controller, the clipboard and the saved record. OpenCodes presses button 2 twice to
// reach the code menu (IsCode 1); from there button 3 leads to receiving (2) and button 2 to
// giving (3). Redeeming raises a message box that hides the text field, so a test closes the box
// before it goes on with the field.
class DesignCodeFlow : public ::testing::Test, public ScreenFlow {
 protected:
  menu* hangar() { return Controller<menu>(); }
  // The id 5 set here is what the giving test builds its expected code from. A failed ASSERT in
  // this helper ends the helper, not the test that called it.
  void OpenCodes() {
    NewPlayer();
    record().id = 5;
    Open("menu");
    Press(KeyCode::JoystickButton2);  // wingman mode
    Press(KeyCode::JoystickButton2);  // the design-code menu
    ASSERT_EQ(hangar()->IsCode, 1);
  }
  void Type(const std::string& text) {
    Feed({.type = InputEvent::Type::Text, .text = text});
    Frames(1);
  }
  // The wait comes before the key because a box does not take one at once.
  void CloseBox() {
    Seconds(1.2f);
    Press(ClassTool::Ok);
    Frames(2);
  }
};

TEST_F(DesignCodeFlow, ATypedCodeUnlocksAWingmanAndIsSaved) {
  OpenCodes();
  Press(KeyCode::JoystickButton3);  // receive
  ASSERT_EQ(hangar()->IsCode, 2);
  EXPECT_EQ(Text("info"), "RECEIVE A WINGMAN");
  // The code arrives in two pieces that must be joined, with a stray x that the backspace below
  // removes again.
  Type("Kho");
  Type("DAW1Ix");
  Feed({.type = InputEvent::Type::KeyDown, .key = KeyCode::Backspace});
  Frames(1);
  Feed({.type = InputEvent::Type::KeyUp, .key = KeyCode::Backspace});
  Frames(1);
  EXPECT_EQ(hangar()->codes.text, "KhoDAW1I");
  EXPECT_TRUE(hangar()->codes.field().shown());
  Press(ClassTool::Ok);
  Frames(2);
  // Which wingman the code unlocks is searched for, not assumed. With none unlocked the value
  // stays -1, and the ASSERT stops the test before it is used as an index.
  int unlocked = -1;
  for (int i = 0; i < menu::kSlots; ++i)
    if (record().wingUnlock[i] == 1) unlocked = i;
  ASSERT_GE(unlocked, 0);
  EXPECT_EQ(hangar()->codes.lastMessage, "UNLOCK WINGMAN [" + hangar()->stats(unlocked).name + "]");
  EXPECT_FALSE(hangar()->codes.field().shown()) << "no field over the message box";
  EXPECT_EQ(Stored()->wingUnlock[unlocked], 1) << "an unlock is saved at once";
  EXPECT_EQ(Stored()->giveId[0], 42);
  CloseBox();
  EXPECT_TRUE(hangar()->codes.field().shown());
  // The code is still in the field, so a second redeem of the same text must be refused.
  Press(ClassTool::Ok);
  Frames(2);
  EXPECT_EQ(hangar()->codes.lastMessage, "IT IS ALREADY USED IN THE DESIGN CODE");
}

TEST_F(DesignCodeFlow, PastedCodesLoseTheBlanksAroundThemAndBadTextIsRefused) {
  OpenCodes();
  Press(KeyCode::JoystickButton3);
  System::SetClipboardText("  \r\nKhoDAW1I\n ");
  Press(KeyCode::JoystickButton3);  // paste
  EXPECT_EQ(hangar()->codes.text, "KhoDAW1I");
  // Emptied so that the 20 characters expected below can come from the second paste alone.
  hangar()->codes.text.clear();
  Frames(1);
  System::SetClipboardText(std::string(100, 'A'));
  // Control has to stay down while V is pressed, hence the separate down and up events around
  // Press.
  Feed({.type = InputEvent::Type::KeyDown, .key = KeyCode::LeftControl});
  Press(KeyCode::V);
  Feed({.type = InputEvent::Type::KeyUp, .key = KeyCode::LeftControl});
  Frames(1);
  EXPECT_EQ(hangar()->codes.text, std::string(20, 'A')) << "the field holds 20 characters";
  Press(ClassTool::Ok);
  Frames(2);
  EXPECT_EQ(hangar()->codes.lastMessage, "DESIGN CODE IS ERROR");
  CloseBox();
  hangar()->codes.text = "KhoNAXdI";  // month 13
  Press(ClassTool::Ok);
  Frames(2);
  EXPECT_EQ(hangar()->codes.lastMessage, "DESIGN CODE IS ERROR");
  CloseBox();
  EXPECT_EQ(hangar()->IsCode, 2) << "the screen keeps working";
  hangar()->codes.text.clear();
  Press(ClassTool::Ok);
  Frames(2);
  EXPECT_EQ(hangar()->codes.lastMessage, "PLEASE INPUT OR PASTE THE DESIGN CODE");
}

TEST_F(DesignCodeFlow, GivingShowsTodaysCodeCopiesAndShares) {
  OpenCodes();
  Press(KeyCode::JoystickButton2);  // give
  ASSERT_EQ(hangar()->IsCode, 3);
  const std::string today = DesignCode::Make(5, kNow);
  EXPECT_EQ(hangar()->codes.shownCode, today);
  Type("zz");
  EXPECT_EQ(hangar()->codes.field().shownText(), today) << "typing into the shown code is discarded";
  Press(KeyCode::JoystickButton3);  // copy
  EXPECT_EQ(System::GetClipboardText(), today);
  EXPECT_EQ(hangar()->codes.lastMessage, "I'VE COPIED THE DESIGN CODE[r]TELL A FRIEND BY E-MAIL");
  CloseBox();
  const Vector2 share{625, 393};  // the share button's centre, tapped
  // Down and up go into separate frames at one position, so that they count as a tap.
  Feed({.type = InputEvent::Type::MouseDown, .button = 0, .position = share});
  Frames(1);
  Feed({.type = InputEvent::Type::MouseUp, .button = 0, .position = share});
  Frames(2);
#ifdef __EMSCRIPTEN__
  // The page hands the text to the browser's share function; the clipboard keeps the code.
  EXPECT_EQ(System::lastShare().how, "page");
  EXPECT_EQ(System::lastShare().text, "HALVION " + Links::Get(Links::kStorePage) + " 設計コード:" + today);
#else
  // Here the share text replaces the bare code on the clipboard, and a box reports it, which has
  // to be closed before Escape.
  EXPECT_EQ(System::GetClipboardText(), "HALVION " + Links::Get(Links::kStorePage) + " 設計コード:" + today);
  EXPECT_EQ(hangar()->codes.lastMessage, "THE TEXT TO SHARE IS ON THE CLIPBOARD");
  CloseBox();
#endif
  Press(KeyCode::Escape);
  EXPECT_EQ(hangar()->IsCode, 1);
  Frames(2);
  EXPECT_FALSE(hangar()->codes.field().shown());
}

}  // namespace
}  // namespace halvion::testing

// Gold accrued while the game was closed: committed before a productivity purchase pays from
// it, and on every way out of the laboratory.
#include <gtest/gtest.h>

#include "screens/laboratory.h"
#include "tests/screens/screen_flow.h"

namespace halvion::testing {
namespace {

class LabAccruedPurchase : public ::testing::Test, public ScreenFlow {};

TEST_F(LabAccruedPurchase, APurchaseSpendsTheGoldAccruedWhileAway) {
  struct Case {
    int stored;   // gold in the record
    int seconds;  // away, at productivity 1
    int left;     // gold after paying 20
  } cases[] = {
      {5, 15, 0},    // exactly the price, 15 of it accrued
      {10, 25, 15},  // more than the price
  };
  for (const Case& c : cases) {
    ClassTool::ResetButtonState();
    NewPlayer();
    record().score = c.stored;
    record().Save();
    Clock::SetNowOverride(Clock::AddSeconds(kNow, c.seconds));
    Open("Laboratory");
    ASSERT_EQ(Controller<Laboratory>()->goldNow, c.stored + c.seconds);
    Press(KeyCode::Space);
    ASSERT_TRUE(Controller<Laboratory>()->upFlag) << c.stored;
    Seconds(1.1f);
    Press(KeyCode::Z);  // yes
    std::unique_ptr<GlobalParam> kept = Stored();
    EXPECT_EQ(kept->kasan, 2) << c.stored;
    EXPECT_EQ(kept->score, c.left) << c.stored;
    EXPECT_EQ(kept->date, Clock::Format(Clock::AddSeconds(kNow, c.seconds))) << "the accrual restarts";
    Frames(1);
    EXPECT_EQ(Controller<Laboratory>()->goldNow, c.left) << "the accrued gold is not counted twice";
  }
}

// Every way out of the laboratory commits the gold accrued while away and restarts the accrual.
TEST_F(LabAccruedPurchase, EveryWayOutCommitsTheAccruedGold) {
  struct Case {
    KeyCode key;
    const char* scene;
  } cases[] = {{ClassTool::Ok, "menu"}, {KeyCode::JoystickButton6, "titol"}};
  for (const Case& c : cases) {
    ClassTool::ResetButtonState();
    NewPlayer();
    record().Save();
    Clock::SetNowOverride(Clock::AddSeconds(kNow, 1800));
    Open("Laboratory");
    Press(c.key);
    EXPECT_EQ(Stored()->score, 1810) << c.scene;
    EXPECT_EQ(Stored()->date, Clock::Format(Clock::AddSeconds(kNow, 1800))) << c.scene;
    EXPECT_EQ(UntilSceneChanges(), c.scene);
  }
}

}  // namespace
}  // namespace halvion::testing

// The laboratory through the frame loop: gold over the wall clock, the cap, the productivity
// purchase and its dialogs, the review request every tenth visit and the way on.
#include "screens/laboratory.h"

#include <gtest/gtest.h>

#include "tests/screens/screen_flow.h"
#include "ui/message_box.h"

namespace halvion::testing {
namespace {

// Each test fills record() first and then opens the scene through OpenAfter, with the clock held a
// chosen number of seconds past kNow, so every gold figure follows from the record and that
// offset. Checks on lab() and record() read the running state, while Stored() reads what was
// saved.
class LaboratoryFlow : public ::testing::Test, public ScreenFlow {
 protected:
  Laboratory* lab() { return Controller<Laboratory>(); }
  messageBox* Box() { return w->FindObjectOfType<messageBox>(); }
  // Counts the pile by object name across the whole world, so it holds only while each coin is
  // named bet0 or bet1.
  int Coins() {
    int n = 0;
    for (GameObject* o : w->AllObjects())
      if (o->name == "bet0" || o->name == "bet1") ++n;
    return n;
  }
  // Opens the laboratory `secondsLater` after the record's date.
  void OpenAfter(int64_t secondsLater) {
    // The record is saved before the scene opens, so a field set after this call is missing from
    // the saved copy the laboratory starts with.
    record().Save();
    Clock::SetNowOverride(Clock::AddSeconds(kNow, secondsLater));
    Open("Laboratory");
  }
};

TEST_F(LaboratoryFlow, ANewPlayerReturnsToTheGoldOfTheClock) {
  struct Case {
    int64_t seconds;
    int gold;
    const char* shown;
  };
  // A new player holds 10 gold and earns 1 a second: 1800 s gives 1810. An hour would give 3610
  // but stops at the cap of 2000, and a clock set 600 s back takes nothing away.
  const Case cases[] = {{30 * 60, 1810, "1,810 GOLD"}, {60 * 60, 2000, "2,000 GOLD"}, {-600, 10, "10 GOLD"}};
  for (const Case& c : cases) {
    NewPlayer();
    OpenAfter(c.seconds);
    EXPECT_EQ(lab()->goldNow, c.gold) << c.seconds;
    EXPECT_EQ(Text("infoGold"), c.shown) << c.seconds;
    EXPECT_EQ(Text("info2"), "PRODUCTIVITY:1 GOLD");
  }
}

TEST_F(LaboratoryFlow, AtTheCapTheAccrualRestartsSoNothingIsBankedBeyondIt) {
  NewPlayer();
  OpenAfter(3 * 3600);
  EXPECT_EQ(lab()->goldNow, 2000);
  EXPECT_EQ(record().date, Clock::Format(Clock::AddSeconds(kNow, 3 * 3600))) << "the date follows the clock";
  // Spending from the cap later starts from the cap, not from hours of banked gold.
  Clock::SetNowOverride(Clock::AddSeconds(kNow, 3 * 3600 + 10));
  Frames(1);
  EXPECT_EQ(lab()->goldNow, 2000);
  // With the date left at kNow, the higher cap would let the 10,820 s since then fill the gold to
  // 5000 at once. Because the date moved on with the last capped frame, only 10 s count: 2000 +
  // 10.
  record().maxScore = 5000;  // a stage clear raises the cap (and writes the date)
  Clock::SetNowOverride(Clock::AddSeconds(kNow, 3 * 3600 + 20));
  Frames(1);
  EXPECT_EQ(lab()->goldNow, 2010) << "ten seconds since the last frame at the cap";
}

TEST_F(LaboratoryFlow, LeavingCommitsTheGoldAndRestartsTheAccrual) {
  NewPlayer();
  OpenAfter(1800);
  Press(ClassTool::Ok);  // start: to the hangar
  EXPECT_EQ(Stored()->score, 1810);
  EXPECT_EQ(Stored()->date, Clock::Format(Clock::AddSeconds(kNow, 1800)));
  EXPECT_EQ(Stored()->loginCount, 1) << "the visit is counted with the commit";
  EXPECT_EQ(UntilSceneChanges(), "menu");
}

TEST_F(LaboratoryFlow, ThePriceDecidesTheButtonAndTheDialog) {
  struct Case {
    int kasan, gold;
    bool asks;
    const char* text;
  };
  // The expected prices double with each level, 20 at level 1, 40 at level 2 and 10,240 at level
  // 10. Holding exactly the price is enough, and one gold less turns the question into a notice.
  const Case cases[] = {
      {1, 20, true, "20 GOLD: UP PRODUCTIVITY?\nPRODUCTIVITY:1→2"},
      {1, 19, false, "NEED 20 GOLD TO UP PRODUCTIVITY"},
      {2, 40, true, "40 GOLD: UP PRODUCTIVITY?\nPRODUCTIVITY:2→3"},
      {10, 10'239, false, "NEED 10240 GOLD TO UP PRODUCTIVITY"},
      {10, 10'240, true, "10240 GOLD: UP PRODUCTIVITY?\nPRODUCTIVITY:10→11"},
  };
  for (const Case& c : cases) {
    ClassTool::ResetButtonState();
    NewPlayer();
    record().kasan = c.kasan;
    record().score = c.gold;
    // The cap is lifted far above the dearest case, since a new player's cap of 2000 would cut
    // 10,240 gold down and make that purchase impossible.
    record().maxScore = 1'000'000;
    OpenAfter(0);
    bool lit = false;
    // The lit button is recognised by its texture name among the live buttons, so this must run
    // before the press opens a dialog and hides them.
    for (const ClassTool::LiveButton& b : ClassTool::buttonList())
      if (b.texture && b.texture->name == "screens/labUp") lit = true;
    EXPECT_EQ(lit, c.asks) << c.gold << " gold at level " << c.kasan << ": the lit button";
    Press(KeyCode::Space);
    ASSERT_NE(Box(), nullptr) << c.gold;
    EXPECT_EQ(Box()->shownText(), c.text);
    EXPECT_EQ(lab()->upFlag, c.asks);
    EXPECT_EQ(Box()->Mode, c.asks) << "only the question waits for the screen";
    EXPECT_EQ(ClassTool::ButtonVisible, !c.asks);
  }
}

TEST_F(LaboratoryFlow, APurchaseIsKeptAtOnceAndGrowsThePile) {
  NewPlayer();
  // Exactly the price of level 1, with no time passed since the record's date, so paying must
  // leave 0.
  record().score = 20;
  OpenAfter(0);
  EXPECT_EQ(Coins(), 1) << "one coin a level";
  Press(KeyCode::Space);
  ASSERT_TRUE(lab()->upFlag);
  Seconds(1.1f);
  Press(KeyCode::Z);  // yes
  EXPECT_FALSE(lab()->upFlag);
  EXPECT_TRUE(ClassTool::ButtonVisible);
  // The app killed right now: the next start reads the purchase.
  std::unique_ptr<GlobalParam> kept = Stored();
  EXPECT_EQ(kept->kasan, 2);
  EXPECT_EQ(kept->score, 0);
  EXPECT_EQ(record().kasan, 2);
  EXPECT_EQ(Coins(), 2) << "a coin joins the pile at once";
  EXPECT_EQ(Text("info2"), "PRODUCTIVITY:2 GOLD");
}

// The gold covers the price, so the question does open, and only the answer keeps level and gold
// as they were.
TEST_F(LaboratoryFlow, SayingNoChangesNothing) {
  NewPlayer();
  record().score = 20;
  OpenAfter(0);
  Press(KeyCode::Space);
  Press(KeyCode::X);
  EXPECT_FALSE(lab()->upFlag);
  EXPECT_EQ(record().kasan, 1);
  EXPECT_EQ(record().score, 20);
}

TEST_F(LaboratoryFlow, EveryTenthVisitAsksForAReviewFirst) {
  struct Case {
    int loginCount;
    bool asks;
  };
  // The opening visit itself is counted: a stored 9 becomes 10 and asks, while a stored 10 becomes
  // 11 and does not.
  for (Case c : {Case{9, true}, Case{19, true}, Case{8, false}, Case{10, false}}) {
    ClassTool::ResetButtonState();
    NewPlayer();
    record().loginCount = c.loginCount;
    OpenAfter(0);
    EXPECT_EQ(lab()->reviewOpen(), c.asks) << c.loginCount;
    EXPECT_EQ(ClassTool::ButtonVisible, !c.asks) << c.loginCount;
    EXPECT_EQ(record().loginCount, c.loginCount + 1);
    if (!c.asks) continue;
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->shownText().find("If you have any requests"), 0u);
    // Ok also starts the way to the hangar when no question is open, so this one press must be
    // used up by the question; the scene check below would catch it acting twice.
    Press(ClassTool::Ok);
    EXPECT_FALSE(lab()->reviewOpen());
    EXPECT_TRUE(ClassTool::ButtonVisible);
    EXPECT_EQ(System::lastOpenedURL(), Links::Get(Links::kStorePage)) << "yes opens the store page";
    EXPECT_EQ(w->sceneName(), "Laboratory") << "the press closed the question and did not start";
  }
}

TEST_F(LaboratoryFlow, AFadeIgnoresPresses) {
  NewPlayer();
  // 100 gold is well over the price of 20, so only the fade can keep the dialog away. Ok would
  // otherwise lead to the menu, which is why the scene reached at the end must still be the title.
  record().score = 100;
  OpenAfter(0);
  Press(KeyCode::JoystickButton6);  // back to the title
  ASSERT_TRUE(ClassTool::FadeFlag);
  Press(KeyCode::Space);
  Press(ClassTool::Ok);
  EXPECT_EQ(Box(), nullptr) << "no productivity dialog during the fade";
  EXPECT_FALSE(lab()->upFlag);
  EXPECT_EQ(UntilSceneChanges(), "titol");
}

}  // namespace
}  // namespace halvion::testing

// The stage results and the game-over screen through the frame loop: the reward counted into
// the shown total, the unlock messages, the routes and the hint by the number of defeats.
#include <gtest/gtest.h>

#include "screens/clear.h"
#include "screens/gameover.h"
#include "tests/screens/screen_flow.h"
#include "ui/message_box.h"

namespace halvion::testing {
namespace {

// Won prepares the record for the "Clear" scene, while the game-over tests set only overCount. The
// timed checks step just short of a delay and then just past it, so changing a delay in the
// screens means changing these steps too.
class ResultsFlow : public ::testing::Test, public ScreenFlow {
 protected:
  // A won stage as the battle hands it over: the reward already in the gold.
  void Won(int reward, int totalAfter) {
    // NewPlayer comes first because it sets up the record that the lines after it change. The
    // total already includes the reward, so the screen has to subtract it for its opening figure:
    // 6500 - 1500 shows 5000.
    NewPlayer();
    record().stage = 3;
    record().score = totalAfter;
    record().getGold = reward;
    record().getCap = 2;
  }
  // Texts come in the order the world lists the boxes, and the unlock test compares that order
  // too.
  std::vector<std::string> BoxTexts() {
    std::vector<std::string> out;
    for (messageBox* b : w->FindObjectsOfType<messageBox>()) out.push_back(b->shownText());
    return out;
  }
};

TEST_F(ResultsFlow, TheRewardIsCountedIntoTheShownTotal) {
  Won(1500, 6500);
  Open("Clear");
  EXPECT_EQ(Text("Stage"), "Stage 3");
  EXPECT_EQ(Text("Score"), "GOLD:5,000\nREWARD:1,500");
  EXPECT_EQ(Text("HiScore"), "CAPTURE:2");
  Seconds(1.5f);
  EXPECT_EQ(Controller<clear>()->ticks, 0) << "the count starts after 1.6 s";
  // 0.2 s passes the 1.6 s mark, 11 steps of 0.06 s take 0.66 s, and 0.1 s is slack for frame
  // rounding.
  Seconds(0.2f + 11 * 0.06f + 0.1f);
  EXPECT_EQ(Controller<clear>()->ticks, 11);
  EXPECT_TRUE(Controller<clear>()->chageFlag2);
  EXPECT_EQ(Text("Score"), "GOLD:6,500\nREWARD:0");
  EXPECT_EQ(Stored()->score, 6500) << "the stored gold never changes here";
}

TEST_F(ResultsFlow, ANothingRewardShowsThePromotionAfterTheWaitAlone) {
  // With no reward there is nothing to count, so chageFlag2 must come on right after the wait with
  // ticks still at 0.
  Won(0, 800);
  Open("Clear");
  Seconds(1.5f);
  EXPECT_FALSE(Controller<clear>()->chageFlag2);
  Seconds(0.2f);
  EXPECT_TRUE(Controller<clear>()->chageFlag2);
  EXPECT_EQ(Controller<clear>()->ticks, 0);
}

TEST_F(ResultsFlow, UnlocksShowTwoBoxesTheCapOneSecond) {
  Won(100, 1000);
  OptionData radar;
  radar.name = "レーダー";
  radar.nameEn = "Radar";
  record().optionObj = radar;
  record().scoreUnlock = 5000;
  Open("Clear");
  EXPECT_TRUE(BoxTexts().empty());
  Seconds(1.7f);
  // The option shows its nameEn because the screen runs in English here, and the space after the
  // bracket is part of the expected text.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"UNLOCK OPTION[Radar] ", "MAX GOLD UP =5000"}));
}

TEST_F(ResultsFlow, EscapeGoesOnToTheBattleAndBackToTheHangar) {
  struct Case {
    KeyCode key;
    const char* scene;
  };
  for (Case c :
       {Case{KeyCode::Escape, "main"}, Case{ClassTool::Ok, "main"}, Case{ClassTool::Cancel, "menu"}}) {
    ClassTool::ResetButtonState();
    Won(100, 1000);
    Open("Clear");
    // The key is pressed right after opening, well before the 1.6 s wait ends, so leaving does not
    // depend on the count having run.
    Press(c.key);
    EXPECT_EQ(UntilSceneChanges(), c.scene) << KeyCodeName(c.key);
  }
}

TEST_F(ResultsFlow, TheHintFollowsTheDefeatsAndButtonsWaitForIt) {
  struct Case {
    int overCount;
    const char* hint;
  };
  // Defeats 1 and 9 give the same hint, and 8 and 15 give an empty one. In the empty cases the
  // buttons must still come up, or the player could not leave the screen.
  const Case cases[] = {{1, "After attacking, hide behind cover so the enemy cannot find you"},
                        {9, "After attacking, hide behind cover so the enemy cannot find you"},
                        {4, "Attacks from behind do three times the damage"},
                        {8, ""},
                        {15, ""}};
  for (const Case& c : cases) {
    ClassTool::ResetButtonState();
    NewPlayer();
    record().overCount = c.overCount;
    Open("gameover");
    Seconds(0.9f);
    EXPECT_EQ(Text("info"), "");
    Press(ClassTool::Ok);  // before the hint: nothing reacts
    // These frames give a wrongly accepted press time to change the scene before the name is
    // checked.
    Frames(20);
    EXPECT_EQ(w->sceneName(), "gameover") << c.overCount;
    Seconds(0.4f);
    EXPECT_EQ(Text("info"), c.hint) << c.overCount;
    EXPECT_TRUE(Controller<gameover>()->uiFlag);
    Press(KeyCode::Space);
    EXPECT_EQ(UntilSceneChanges(), "menu") << c.overCount;
  }
}

TEST_F(ResultsFlow, TheJapaneseHintIsKeptWordForWord) {
  // The language is switched before the scene opens, so the hint is already Japanese when it first
  // appears, after about a second.
  System::SetLanguageOverride("ja");
  NewPlayer();
  record().overCount = 3;
  Open("gameover");
  Seconds(1.3f);
  EXPECT_EQ(Text("info"), "クリアできない場合、出撃した機体は失われます");
}

}  // namespace
}  // namespace halvion::testing

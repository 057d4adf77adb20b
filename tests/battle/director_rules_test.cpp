// The director's rules as plain functions: turn order, banners, stage stepping, clear gold,
// the once-only stage rewards, fall gold and the battle buttons' looks.
#include <gtest/gtest.h>

#include <vector>

#include "battle/director/battle_rules.h"
#include "state/global_param.h"

namespace halvion::battle {
namespace {

// Index 0 is the player and the last index the enemies; the wingman sits at 1 only when there are
// three slots. Index 1 therefore reads Enemy with maxTrun 2 and Wingman with maxTrun 3, so a
// banner cannot be told from the index alone.
TEST(DirectorRules, TurnIndexAndBanner) {
  struct Case {
    int trun, maxTrun, next;
    Banner banner;  // of the new index
  };
  const Case cases[] = {
      {0, 2, 1, Banner::Enemy}, {1, 2, 0, Banner::Player}, {0, 3, 1, Banner::Wingman},
      {1, 3, 2, Banner::Enemy}, {2, 3, 0, Banner::Player},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextTrunIndex(c.trun, c.maxTrun), c.next) << c.trun << "/" << c.maxTrun;
    EXPECT_EQ(BannerFor(c.next, c.maxTrun), c.banner) << c.trun << "/" << c.maxTrun;
  }
}

// Stages count from 1, so one step back from 1 lands on maxstage, not on 0, and a game of one
// stage steps to itself.
TEST(DirectorRules, StageSteppingWraps) {
  struct Case {
    int stage, step, maxstage, result;
  };
  const Case cases[] = {{1, -1, 3, 3}, {3, +1, 3, 1}, {2, +1, 3, 3}, {2, -1, 3, 1}, {1, +1, 1, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(StepStage(c.stage, c.step, c.maxstage), c.result) << c.stage << " " << c.step;
}

// A count clear pays stage * 100 + 300 and a boss clear stage * 10 + 300: stage 10 gives 1300 and
// 400.
TEST(DirectorRules, ClearGold) {
  EXPECT_EQ(CountClearGold(10), 1300);
  EXPECT_EQ(CountClearGold(1), 400);
  EXPECT_EQ(BossClearGold(10), 400);
  EXPECT_EQ(BossClearGold(22), 520);
}

// Some stages reward only one cha: stage 4 needs 5, 18 needs 10 and 20 needs 8. In a reward the
// second value is the index and the third the amount the gold cap rises by, 0 for an option.
TEST(DirectorRules, StageRewardTable) {
  using K = StageReward::Kind;
  struct Case {
    int stage, cha;
    StageReward reward;
  };
  const Case cases[] = {
      {3, 0, {K::Option, 1, 0}},
      {4, 5, {K::Option, 7, 0}},
      {4, 0, {}},
      {5, 0, {K::Option, 4, 0}},
      {6, 2, {K::Option, 2, 0}},
      {7, 0, {K::GoldCap, 0, 9000}},
      {8, 0, {K::Option, 3, 0}},
      {13, 0, {K::Option, 5, 0}},
      {15, 0, {K::GoldCap, 1, 90000}},
      {18, 10, {K::Option, 8, 0}},
      {18, 9, {}},
      {19, 0, {K::GoldCap, 2, 900000}},
      {20, 8, {K::Option, 9, 0}},
      {20, 10, {}},
      {22, 3, {K::Option, 6, 0}},
      {1, 0, {}},
      {10, 5, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RewardOfStage(c.stage, c.cha), c.reward) << c.stage << " cha " << c.cha;
}

TEST(DirectorRules, CountClearWritesTheRecordAndRewardsOnce) {
  GlobalParam r;
  r.cha = 2;
  r.unlock[2] = 0;  // the sortie used the last machine
  r.score = 50;
  r.getGold = 60;  // from kills
  r.maxScore = 2000;
  r.clearCha = 9;
  ClearResult first = ApplyCountClear(r, 7, "12/24/2026 10:00:00");
  EXPECT_EQ(r.getGold, 60 + 1000);
  // The score takes in the whole of getGold: the 60 from kills and the 1000 for stage 7.
  EXPECT_EQ(r.score, 50 + 1060);
  EXPECT_EQ(r.clear[7], 1);
  EXPECT_EQ(r.unlock[2], 1);
  EXPECT_EQ(r.clearCha, 9) << "a lower stage leaves the highest cleared";
  EXPECT_EQ(first.capRaise, 9000);
  EXPECT_EQ(r.maxScore, 11000);
  EXPECT_EQ(r.scoreUnlock, 9000);
  EXPECT_EQ(r.date, "12/24/2026 10:00:00");

  // Cleared by hand because the call adds to getGold. On this second clear the reward is gone,
  // scoreUnlock goes back to 0 and the first date stays.
  r.getGold = 0;
  ClearResult again = ApplyCountClear(r, 7, "12/25/2026 10:00:00");
  EXPECT_EQ(again.capRaise, 0);
  EXPECT_EQ(r.maxScore, 11000);
  EXPECT_EQ(r.scoreUnlock, 0);
  EXPECT_EQ(r.date, "12/24/2026 10:00:00");

  ClearResult option = ApplyCountClear(r, 13, "");
  EXPECT_EQ(option.optionIndex, 5);
  EXPECT_EQ(r.optionUnlock[5], 1);
  EXPECT_EQ(r.clearCha, 13);
  EXPECT_EQ(ApplyCountClear(r, 13, "").optionIndex, -1) << "an unlocked move is not given twice";
}

TEST(DirectorRules, BossClearHasNoRewardTable) {
  GlobalParam r;
  r.cha = 0;
  r.optionUnlock[1] = 0;
  // Stage 3 would give option 1 on a count clear, so the lock left at 0 shows that the table is
  // not used here. The gold is 3 * 10 + 300 = 330.
  ApplyBossClear(r, 3);
  EXPECT_EQ(r.getGold, 330);
  EXPECT_EQ(r.optionUnlock[1], 0);
  EXPECT_EQ(r.clear[3], 1);
  EXPECT_EQ(r.clearCha, 3);
}

TEST(DirectorRules, ClearOfAStageOutsideTheRecordKeepsTheRecordWhole) {
  GlobalParam r;
  r.cha = 60;  // a damaged record: no such aircraft slot
  ApplyCountClear(r, 70, "");
  // The gold follows from the stage number alone, so it is still paid: 7300.
  EXPECT_EQ(r.getGold, 70 * 100 + 300);
}

TEST(DirectorRules, FallGoldAndLosingTheWingman) {
  EXPECT_EQ(FallGold(1, true), 10);
  EXPECT_EQ(FallGold(1, false), 30);
  EXPECT_EQ(FallGold(5, false), 30);  // any other value plays as a regular enemy
  EXPECT_EQ(FallGold(2, false), 0);
  EXPECT_EQ(FallGold(2, true), 0);
  struct Case {
    int maxTrun, trun, newMax, newTrun;
  };
  // Removing slot 1 moves the enemies from 2 to 1. A wingman lost on its own turn leaves the index
  // at 0, from where the next step reaches the enemies.
  const Case cases[] = {{3, 0, 2, 0}, {3, 1, 2, 0}, {3, 2, 2, 1}};
  for (const Case& c : cases) {
    Slots s = AfterWingmanLost(c.maxTrun, c.trun);
    EXPECT_EQ(s.maxTrun, c.newMax);
    EXPECT_EQ(s.trun, c.newTrun) << "from " << c.trun;
  }
}

TEST(DirectorRules, ButtonLooksByApLeft) {
  struct Case {
    int ap;
    ButtonLook volley;   // cost 100
    ButtonLook defence;  // a stance
  };
  // With cost 100 the volley's second flag is off at 120 AP and on at 119, and its first flag is
  // off at 99, when the cost cannot be met. The defence look loses its first flag somewhere
  // between 310 and 299.
  const Case cases[] = {
      {1000, {true, false}, {true, false}}, {310, {true, false}, {true, true}},
      {299, {true, false}, {false, true}},  {119, {true, true}, {false, true}},
      {120, {true, false}, {false, true}},  {99, {false, true}, {false, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VolleyButtonLook(c.ap, 100), c.volley) << c.ap;
    EXPECT_EQ(DefenceButtonLook(c.ap), c.defence) << c.ap;
  }
}

TEST(DirectorRules, AComputerTurnEndsWhenIdleOrTooLong) {
  struct Look {
    int trun, apLeft;
    bool shotFlying;
    float dt;
    bool overdue;
  };
  struct Case {
    const char* what;
    std::vector<Look> looks;
  };
  const float idle = battle::kIdleTurnSeconds;
  // The looks of a row share one watch, and each dt adds to its time. Reaching a limit exactly
  // already counts as overdue. Spending AP restarts the idle time but not the turn cap, which is
  // why the last row changes AP at each look and still ends.
  const std::vector<Case> cases = {
      {"idle to the limit",
       {{1, 500, false, 0, false}, {1, 500, false, idle - 0.5f, false}, {1, 500, false, 0.5f, true}}},
      {"spending AP restarts the idle time",
       {{1, 500, false, 0, false},
        {1, 500, false, idle - 1, false},
        {1, 490, false, 2, false},
        {1, 490, false, idle - 1, false}}},
      {"a shot in flight is not idle",
       {{1, 500, false, 0, false}, {1, 500, true, idle + 1, false}, {1, 500, false, idle - 1, false}}},
      {"a new turn starts a new watch",
       {{1, 500, false, idle - 1, false}, {2, 500, false, 0, false}, {2, 500, false, idle - 1, false}}},
      {"the cap ends a busy turn",
       {{1, 500, false, 0, false},
        {1, 499, false, battle::kTurnCapSeconds - 1, false},
        {1, 498, false, 1, true}}},
  };
  for (const Case& c : cases) {
    battle::TurnWatch w;
    for (size_t i = 0; i < c.looks.size(); ++i) {
      const Look& l = c.looks[i];
      EXPECT_EQ(battle::TurnOverdue(w, l.trun, l.apLeft, l.shotFlying, l.dt), l.overdue)
          << c.what << ", look " << i;
    }
  }
}

}  // namespace
}  // namespace halvion::battle

// Self-play's own endings: a battle in which nothing changes, and message boxes on the way.
#include "battle/director/autoplay_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "battle/control/autoplay.h"
#include "tests/battle/scenario_battle.h"
#include "ui/message_box.h"

namespace halvion::testing {
namespace {

// Self-play is switched on for the whole process; each test switches it off again.
struct SelfPlay : ::testing::Test {
  ScenarioBattle b;
  AutoplayDriver* driver = nullptr;
  void SetUp() override {
    driver = &AutoplayDriver::Install(*b.w);
    driver->stage = 1;
  }
  void TearDown() override { control::SetAutoplay(false); }
  // Runs until the battle is fought with every unit held back, so no life can change.
  main* StartFrozenBattle() {
    b.record().first = 1;
    b.record().Save();
    b.w->LoadSceneNow("main");
    main* d = nullptr;
    for (int i = 0; i < 400; ++i) {
      b.Frames(1);
      d = b.director();
      if (d && !d->ismenu && !d->isstarted && !d->allBalls.empty()) break;
    }
    if (d)
      for (const Ref<baseUnit>& u : d->allBalls)
        if (auto* craft = dynamic_cast<ball*>(u.get())) craft->Delay = 1'000'000;
    return d;
  }
  // Frames until `d` has come round to the player's slot `rounds` times.
  void Rounds(main* d, int rounds) {
    int last = d->Trun;
    for (int i = 0; i < 20'000 && rounds > 0 && driver->outcome.empty(); ++i) {
      b.Frames(1);
      if (d->Trun == 0 && last != 0) --rounds;
      last = d->Trun;
    }
  }
};

TEST_F(SelfPlay, RoundsWithoutALifeChangingEndInAStalemate) {
  main* d = StartFrozenBattle();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Trun, 0);
  Rounds(d, AutoplayDriver::kStalemateRounds - 2);
  EXPECT_EQ(driver->outcome, "");
  b.Player()->set_Life(b.Player()->life - 1);  // a hit: the count starts again
  Rounds(d, 4);
  EXPECT_EQ(driver->outcome, "") << "the hit restarted the count";
  Rounds(d, AutoplayDriver::kStalemateRounds);
  EXPECT_EQ(driver->outcome, "stalemate");
  EXPECT_EQ(driver->outcomeStage, 1);
  EXPECT_GT(driver->battleSeconds, 0);
  EXPECT_EQ(driver->ToJson()["outcome"], "stalemate");
}

// Rounds in which no enemy loses life bring the player's craft closer, step by step, and at
// the nearest step a weakened target is rammed (captured); rounds that hurt an enemy do not.
TEST_F(SelfPlay, ShotsThatNeverLandBringTheCraftCloser) {
  main* d = StartFrozenBattle();
  ASSERT_NE(d, nullptr);
  ball* p = b.Player();
  ASSERT_NE(p, nullptr);
  ball* e = b.Enemies().at(0);
  const float start = p->attackRange;
  ASSERT_GT(start / 2, AutoplayDriver::kNearestRange) << "the steps below assume a far start";
  struct Step {
    const char* what;
    bool hurtEachRound;  // an enemy loses a little life every round
    bool weakened;       // the target below its capture threshold
    float range;         // attackRange after the step's rounds
  };
  const Step steps[] = {
      {"enemies hurt every round: no change", true, false, start},
      {"misses: half", false, false, start / 2},
      {"misses: half again, the nearest step at most", false, false,
       std::max(start / 4, AutoplayDriver::kNearestRange)},
      {"misses: the nearest step", false, false, AutoplayDriver::kNearestRange},
      {"misses: no nearer for a sound target", false, false, AutoplayDriver::kNearestRange},
      {"misses, target weakened: ram it", false, true, 0},
  };
  Rounds(d, 1);  // the first turn takes the enemies' lives it compares with
  for (const Step& s : steps) {
    p->tgtBall = e;
    if (s.weakened) e->life = e->maxLife * e->hokakuRitu - 1;
    // The round that weakened the target hurt it, so the count of misses starts after it.
    int rounds = AutoplayDriver::kMissRounds + (s.weakened ? 1 : 0);
    for (int r = 0; r < rounds; ++r) {
      if (s.hurtEachRound) e->life -= 1;
      Rounds(d, 1);
    }
    EXPECT_FLOAT_EQ(p->attackRange, s.range) << s.what;
  }
  EXPECT_EQ(driver->outcome, "") << "the lives set by hand keep the stalemate count off";
}

TEST_F(SelfPlay, MessageBoxesAreReadToTheirEnd) {
  b.w->LoadSceneNow("main");
  GameObject* o = b.w->Instantiate("messageBox", {0, 0, 0});
  ASSERT_NE(o, nullptr);
  auto* box = o->GetComponent<messageBox>();
  box->m = nullptr;  // not the battle's: a screen's box
  box->EnMessageList = {"NEED UP PRODUCTIVITY 20GOLD", "Second page"};
  box->MessageList = {"一", "二"};
  box->SetEnMessage("NEED UP PRODUCTIVITY 20GOLD");
  ASSERT_TRUE(box->ViewFlag);
  b.Frames(90);
  EXPECT_FALSE(box->ViewFlag) << box->shownText();

  // A question box waits for its screen's answer.
  GameObject* q = b.w->Instantiate("messageBox", {0, 0, 0});
  auto* question = q->GetComponent<messageBox>();
  question->Mode = true;
  question->SetEnMessage("Sell it?");
  b.Frames(90);
  EXPECT_TRUE(question->ViewFlag);
}

TEST(CampaignStage, TheFirstStageNotYetClearedElseTheLast) {
  struct Case {
    std::array<int, 6> cleared;  // by stage number; entry 0 is no stage
    int maxstage;
    int next;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0}, 3, 1}, {{0, 1, 0, 0, 0, 0}, 3, 2}, {{0, 1, 1, 0, 0, 0}, 3, 3},
      {{0, 1, 0, 1, 0, 0}, 3, 2},  // a stage skipped is played before those after it
      {{0, 1, 1, 1, 0, 0}, 3, 3},  // all cleared: the last one again
      {{1, 1, 1, 1, 0, 0}, 5, 4}, {{0, 1, 1, 1, 1, 1}, 5, 5}, {{0, 0, 0, 0, 0, 0}, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AutoplayDriver::NextStage(c.cleared, c.maxstage), c.next)
        << c.cleared[1] << c.cleared[2] << c.cleared[3] << c.cleared[4] << c.cleared[5] << " of "
        << c.maxstage;
}

}  // namespace
}  // namespace halvion::testing

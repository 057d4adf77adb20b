// The night city (stage 12) through a real battle: its `Worker` enemies head for the nearest
// meteor, so the stage keeps meteors coming; without them a worker with a target stands still.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/register_battle.h"
#include "battle/units/ball.h"
#include "state/common_data.h"
#include "tests/battle/boss_fight_fixture.h"

namespace halvion::testing {
namespace {

constexpr int kStage = 12;

TEST(WorkerMeteors, TheNightCityKeepsMeteorsComingAndItsWorkersGoForThem) {
  struct Case {
    const char* what;
    bool shower;  // the stage's meteor shower left in place
    bool moves;
  };
  const Case cases[] = {{"as the stage comes", true, true}, {"with the shower taken away", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BossFight b;
    ASSERT_TRUE(b.Enter(kStage, 0));
    main* d = b.director();
    if (!c.shower) {
      GameObject* shower = b.w->Find("meteorShower");
      ASSERT_NE(shower, nullptr);
      b.w->Destroy(shower);
      b.Frames(1);  // gone at the frame's end; it may have asked for its first meteor by then
      for (const Ref<GameObject>& m : d->meteoObj)
        if (m) b.w->Destroy(m.get());
    }
    const int wanted = commonData::GetInstance()->stageData[kStage - 1].Meteo;
    ASSERT_GT(wanted, 0);
    // One meteor as the fight starts and one more every two seconds, never more than the table's.
    b.Frames((wanted + 2) * 2 * 30);  // frames of 1/30 s
    int alive = 0;
    for (const Ref<GameObject>& m : d->meteoObj) alive += m ? 1 : 0;
    EXPECT_EQ(alive, c.shower ? wanted : 0);
    EXPECT_EQ(BattleDump(*b.w)["stageObjects"]["meteoObj"].size(), static_cast<size_t>(alive));

    // To the enemies' turn, each worker with the player as its target.
    ASSERT_TRUE(b.Until(
        [&] {
          if (d->Trun == d->maxTrun - 1) return true;
          b.SpendSlot();
          return false;
        },
        200));
    std::vector<ball*> workers;
    for (ball* e : b.Enemies())
      if (e->cpu == Cpu::Worker) workers.push_back(e);
    ASSERT_FALSE(workers.empty());
    std::vector<Vector3> from;
    for (ball* w : workers) {
      w->tgtBall = b.Player();
      from.push_back(w->transform().position());
    }
    b.Frames(90);
    for (size_t i = 0; i < workers.size(); ++i) {
      ball* w = workers[i];
      Vector3 moved = w->transform().position() - from[i];
      moved.z = 0;
      EXPECT_EQ(w->tgtBlock.get() != nullptr, c.moves) << "worker " << i;
      if (c.moves)
        EXPECT_GT(moved.magnitude(), 0.3f) << "worker " << i << " did not go for its meteor";
      else
        EXPECT_LT(moved.magnitude(), 0.05f) << "worker " << i << " moved with no meteor";
    }
  }
}

}  // namespace
}  // namespace halvion::testing

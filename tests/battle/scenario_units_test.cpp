// Units in a real battle: arrival by Delay, army changes and healing, repair, enemy calls.
#include <gtest/gtest.h>

#include "battle/stage/stage_lr.h"
#include "battle/units/amy.h"
#include "platform/physics/collider2d.h"
#include "platform/render/renderable.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

TEST(ScenarioUnits, EnemiesShowThemselvesAfterTheirDelayAndThenTurnSolid) {
  ScenarioBattle b;
  b.StartBattle(1, 0);
  ball* drone = b.Enemies()[0];  // Delay 10 physics steps
  ASSERT_EQ(drone->Delay, 10);
  auto* collider = drone->GetComponent<Collider2D>();
  Renderable* look = drone->GetComponent<Renderable>();
  EXPECT_FALSE(look->enabled());
  EXPECT_TRUE(collider->isTrigger());
  ASSERT_TRUE(b.Until([&] { return look->enabled(); }, 60));
  // Delay counts down past zero and is already below -1 when the unit shows. The collider stays a
  // trigger for another 0.2 s, about six frames at 30 per second, which fits the limit of 10
  // below.
  EXPECT_LT(drone->Delay, -1);
  EXPECT_TRUE(collider->isTrigger()) << "solid only 0.2 s after it shows";
  ASSERT_TRUE(b.Until([&] { return !collider->isTrigger(); }, 10));
  EXPECT_TRUE(b.Player()->GetComponent<Renderable>()->enabled()) << "the player side is there from the start";
}

// An army of its own for the test, led by `leader`.
Amy* MakeArmy(ScenarioBattle& b, int no, ball* leader) {
  // The world holds the new object, so callers do not delete it. The leader is stored in catapult
  // and may be null for an army without one. No unit joins here: each unit's amy has to be set
  // separately, the leader's too.
  Amy* a = b.w->CreateGameObject("army")->AddComponent<Amy>();
  a->No = no;
  a->catapult = leader;
  return a;
}

TEST(ScenarioUnits, TurningShotsWinUnitsOverButNotLeadersOrFixedOnes) {
  ScenarioBattle b;
  b.StartBattle(1);
  std::vector<ball*> enemies = b.Enemies();
  ball* leader = b.Player();
  // A colour of its own for the leader makes the later comparison meaningful: a unit that goes
  // over takes on the leader's colour.
  leader->set_MyColor({0.2f, 0.4f, 1, 1});
  Amy* ours = MakeArmy(b, 0, leader);
  Amy* theirs = MakeArmy(b, 1, enemies[2]);
  // The third enemy both leads this army and belongs to it, which is what protects it from being
  // won over.
  for (ball* e : enemies) e->amy = theirs;
  leader->amy = ours;

  enemies[1]->cpu = Cpu::Kotei;
  // Whether a call wins a unit over is left to chance, so one call proves nothing. Repeating it
  // gives the plain unit time to change sides and gives the two exempt units 200 occasions to
  // break their rule.
  for (int i = 0; i < 200; ++i) {
    enemies[0]->TurningOver(ours);
    enemies[1]->TurningOver(ours);
    enemies[2]->TurningOver(ours);
  }
  EXPECT_EQ(enemies[0]->amy.get(), ours) << "a plain unit goes over sooner or later";
  EXPECT_EQ(enemies[0]->MyColor(), leader->MyColor());
  EXPECT_EQ(enemies[0]->tgtBall.get(), nullptr);
  EXPECT_EQ(enemies[1]->amy.get(), theirs) << "a fixed unit never";
  EXPECT_EQ(enemies[2]->amy.get(), theirs) << "its army's leader never";
}

TEST(ScenarioUnits, HealingAndRepairStopAtFullLife) {
  ScenarioBattle b;
  b.StartBattle(1);
  ball* e = b.Enemies()[2];  // the gunner; the fortress is fixed and takes no healing
  Amy* theirs = MakeArmy(b, 1, nullptr);
  e->amy = theirs;
  // One recovery restores 100. With 150 missing, the first call leaves the unit 50 short, and the
  // second would overshoot by 50 and has to be cut off at maxLife.
  e->life = e->maxLife - 150;
  e->Recovery(theirs);
  EXPECT_FLOAT_EQ(e->life, e->maxLife - 50);
  e->Recovery(theirs);
  EXPECT_FLOAT_EQ(e->life, e->maxLife);
  ball* fixed = b.Enemies()[3];
  ASSERT_EQ(fixed->cpu, Cpu::Kotei);
  fixed->life = 10;
  fixed->Recovery(theirs);
  EXPECT_FLOAT_EQ(fixed->life, 10);
  ball* p = b.Player();
  p->life = 100;
  // Repair takes the amount itself and no army: 100 + 200 = 300, while 5000 is cut off at maxLife.
  p->Repair(200);
  EXPECT_FLOAT_EQ(p->life, 300);
  p->Repair(5000);
  EXPECT_FLOAT_EQ(p->life, p->maxLife);
}

TEST(ScenarioUnits, EnemyCallsBringUnitsIntoTheRosterAndTheLastOneIsTheLastBoss) {
  ScenarioBattle b;
  b.StartBattle(1);
  main* d = b.director();
  size_t before = d->allBalls.size();
  Encount* e = b.w->CreateGameObject("call")->AddComponent<Encount>();
  e->obj = {"ene_drone"};
  e->sitei = 90;  // from the left
  d->LoadBall(*e);
  ASSERT_EQ(d->allBalls.size(), before + 1);
  // LoadBall appends the new unit to the roster, so back() is the one just called; this holds only
  // while nothing else is added in between.
  auto* called = dynamic_cast<ball*>(d->allBalls.back().get());
  ASSERT_NE(called, nullptr);
  EXPECT_EQ(called->Type, 1);
  EXPECT_EQ(called->gameObject().tag, "eneBall");
  EXPECT_TRUE(called->lookFlag);
  EXPECT_EQ(called->level, 1);
  // The position is taken relative to the camera, not the stage: a sitei of 90 puts the unit 7
  // units to the left of the camera's centre.
  EXPECT_NEAR(called->transform().position().x, d->cameraPos.x - 7, 0.01f);

  // The same call is used again with only lastOne raised. The prefab is still the plain drone, so
  // Type 4, the boss flag and the warning come from the call and not from the unit's own data.
  e->lastOne = true;
  d->LoadBall(*e);
  auto* boss = dynamic_cast<ball*>(d->allBalls.back().get());
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->Type, 4);
  EXPECT_TRUE(boss->boss);
  EXPECT_TRUE(d->worningFlag);
}

TEST(ScenarioUnits, EnemyCallEntriesComeInTurnAndTheLastBringsTheLastBoss) {
  ScenarioBattle b;
  b.StartBattle(1);
  main* d = b.director();
  ASSERT_NE(d->sg.get(), nullptr);
  // Builds one entry of the stage's call list: count is how many units it brings, and time is the
  // value that encountTime is set to when the entry is taken.
  auto entry = [&](int count) {
    Encount* e = b.w->CreateGameObject("entry")->AddComponent<Encount>();
    e->obj = {"ene_drone"};
    e->count = count;
    e->time = 5;
    return Ref<Encount>(e);
  };
  d->sg->encount = {entry(2), entry(1)};
  size_t roster = d->allBalls.size();
  d->encountTime = 100;
  d->EnemyCallAction();
  EXPECT_EQ(d->allBalls.size(), roster) << "enemies are still about and no time has run out";
  // Setting the timer to 0 stands in for waiting. The call then takes entry 0, moves encountCount
  // on to 1 and reloads encountTime from the entry, so the next entry waits its own turn.
  d->encountTime = 0;
  d->EnemyCallAction();
  EXPECT_EQ(d->encountCount, 1);
  EXPECT_FLOAT_EQ(d->encountTime, 5);
  EXPECT_EQ(d->allBalls.size(), roster + 1) << "the first of two arrives at once";
  b.Frames(2);
  EXPECT_EQ(d->allBalls.size(), roster + 2) << "the second one after the entry's interval";
  // This takes entry 1, the end of the list. Its lastOne was not set by the test, so the last boss
  // follows from the entry's place in the list.
  d->encountTime = 0;
  d->EnemyCallAction();
  auto* last = dynamic_cast<ball*>(d->allBalls.back().get());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Type, 4) << "the final entry brings the last boss";
  // encountCount now equals the list's size of 2. A further call with the time run out must leave
  // it there, since a third entry would lie past the end.
  d->encountTime = 0;
  d->EnemyCallAction();
  EXPECT_EQ(d->encountCount, 2) << "no entries left";
}

}  // namespace
}  // namespace halvion::testing

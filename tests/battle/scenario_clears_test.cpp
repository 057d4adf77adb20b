// Clears, rewards, defeats and leaving a battle, through real battles.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/effects/twirl_effect.h"
#include "platform/scene/time.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

// Every enemy of the stage falls; `beforeLast` runs just before the last one.
void FellAll(ScenarioBattle& b, const std::function<void()>& beforeLast = {}) {
  std::vector<ball*> enemies = b.Enemies();
  for (size_t i = 0; i < enemies.size(); ++i) {
    if (i + 1 == enemies.size() && beforeLast) beforeLast();
    b.Fell(enemies[i]);
    b.Frames(1);
  }
}

TEST(ScenarioClears, CountClearAddsStageGoldToTheKillsAndLeavesForClear) {
  ScenarioBattle b;
  b.record().cha = 0;
  b.record().score = 100;
  b.StartBattle(1);
  main* d = b.director();
  int goldBeforeLast = 0;
  // The reward follows the stage number: stage 10 pays 1300 on top of the kills.
  FellAll(b, [&] {
    d->stagenumber = 10;
    goldBeforeLast = b.record().getGold;
  });
  EXPECT_TRUE(d->clearFlag);
  EXPECT_EQ(d->ballnumber, 0);
  // Two small drones (10 each), the gunner (30) and the large fortress (none) fell.
  EXPECT_EQ(goldBeforeLast, 10 + 10 + 30);
  EXPECT_EQ(b.record().getGold, 50 + 1300);
  EXPECT_EQ(b.record().score, 100 + 1350);
  EXPECT_EQ(b.record().clear[10], 1);
  EXPECT_EQ(b.record().clearCha, 10);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
  // The clear is saved at once, with the machine back in stock.
  EXPECT_EQ(b.Stored()->unlock[0], b.record().unlock[0]);
  EXPECT_EQ(b.Stored()->score, 1450);
  ASSERT_TRUE(b.Until([&] { return b.asked() == "Clear"; }, 200));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(ScenarioClears, ABossOfTypeThreeClearsWithEnemiesLeft) {
  ScenarioBattle b;
  b.StartBattle(3);
  main* d = b.director();
  ball* boss = b.EnemyOfType(3);
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(d->ballnumber, 5);
  b.Fell(boss);
  EXPECT_FALSE(d->clearFlag) << "the boss goes after 0.3 s";
  Camera* cam = d->mainCamera.get();
  ASSERT_NE(cam->GetComponent<TwirlEffect>(), nullptr) << "the screen twists where the boss fell";
  ASSERT_TRUE(b.Until([&] { return d->clearFlag; }, 60));
  EXPECT_EQ(b.Enemies().size(), 4u);
  EXPECT_EQ(b.record().getGold, 3 * 100 + 300);
  EXPECT_EQ(b.record().optionUnlock[1], 1) << "stage 3 unlocks special move 1";
  EXPECT_TRUE(b.Until([&] { return cam->GetComponent<TwirlEffect>() == nullptr; }, 90)) << "and unwinds";
}

TEST(ScenarioClears, LastBossClearsAtOnceWithItsOwnGold) {
  ScenarioBattle b;
  b.StartBattle(3);
  main* d = b.director();
  ball* boss = b.EnemyOfType(3);
  ASSERT_NE(boss, nullptr);
  boss->Type = 4;
  d->stagenumber = 10;
  int score = b.record().score;
  b.Fell(boss);
  ASSERT_TRUE(b.Until([&] { return d->clearFlag; }, 60));
  EXPECT_EQ(b.record().getGold, 400);
  EXPECT_EQ(b.record().score, score + 400);
  EXPECT_EQ(b.record().clear[10], 1);
  EXPECT_EQ(b.record().optionUnlock[5], 0) << "no stage reward table for a boss clear";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.006f);  // the ending's slow motion
  ASSERT_TRUE(b.Until([&] { return b.asked() == "Clear"; }, 200));
}

// One count clear of `stage` flown with aircraft `cha`; the record carries over.
void ClearOnce(ScenarioBattle& b, int stage, int cha) {
  b.record().cha = cha;
  b.record().unlock[cha] = 5;
  b.StartBattle(1);
  FellAll(b, [&] { b.director()->stagenumber = stage; });
  ASSERT_TRUE(b.director()->clearFlag);
}

TEST(ScenarioClears, TheGoldCapOfStageSevenComesOnce) {
  ScenarioBattle b;
  int cap = b.record().maxScore;
  ClearOnce(b, 7, 0);
  EXPECT_EQ(b.record().maxScore, cap + 9000);
  EXPECT_EQ(b.record().scoreUnlock, 9000);
  EXPECT_EQ(b.record().scoreLock[0], 1);
  ClearOnce(b, 7, 0);
  EXPECT_EQ(b.record().maxScore, cap + 9000);
  EXPECT_EQ(b.record().scoreUnlock, 0);
  EXPECT_EQ(b.Stored()->maxScore, cap + 9000);
}

TEST(ScenarioClears, StageFourUnlocksItsMoveOnlyForAircraftFive) {
  ScenarioBattle b;
  ClearOnce(b, 4, 1);
  EXPECT_EQ(b.record().optionUnlock[7], 0);
  // The shipped table has no aircraft 5 yet, so a stored 5 is brought back to 0 when the battle
  // reads the record: the craft becomes aircraft 5 once the battle has started.
  b.record().cha = 1;
  b.StartBattle(1);
  b.record().cha = 5;
  FellAll(b, [&] { b.director()->stagenumber = 4; });
  ASSERT_TRUE(b.director()->clearFlag);
  EXPECT_EQ(b.record().optionUnlock[7], 1);
}

TEST(ScenarioClears, ASortieLeftThroughThePauseMenuKeepsTheMachineUsedUp) {
  ScenarioBattle b;
  b.record().cha = 1;
  b.record().unlock[1] = 3;
  b.StartBattle(1);
  EXPECT_EQ(b.Stored()->unlock[1], 2);
  b.Key(KeyCode::Escape);
  ASSERT_TRUE(b.director()->ispause);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  b.Key(KeyCode::Space);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  ASSERT_TRUE(b.Until([&] { return !b.asked().empty(); }, 60)) << "no scene change asked for";
  EXPECT_EQ(b.asked(), "Menu");
  EXPECT_EQ(b.Stored()->unlock[1], 2);
}

TEST(ScenarioClears, PauseStopsTheBattleAndResumes) {
  ScenarioBattle b;
  b.StartBattle(1);
  ball* p = b.Player();
  b.Key(KeyCode::Escape);
  ASSERT_TRUE(b.director()->ispause);
  p->acc = {0, 50000};
  Vector3 before = p->transform().position();
  b.Frames(30);
  EXPECT_EQ(p->transform().position(), before) << "nothing moves while paused";
  b.Key(KeyCode::Escape);
  EXPECT_FALSE(b.director()->ispause);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  b.Frames(10);
  EXPECT_GT(p->transform().position().y, before.y);
}

}  // namespace
}  // namespace halvion::testing

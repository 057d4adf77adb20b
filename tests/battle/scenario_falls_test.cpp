// Falls, capture by ramming and the deadly obstacle, through real battles.
#include <gtest/gtest.h>

#include "platform/physics/rigidbody2d.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

// Puts `u` just below `target` and sends it upward into it.
void Ram(ball* u, Vector3 target, float gap = 0.7f) {
  Rigidbody2D* body = u->body();
  // A failed ASSERT leaves only this helper; the calling test runs on to its own checks.
  ASSERT_NE(body, nullptr);
  body->SetPosition({target.x, target.y - gap});
  // At speed 9 a gap of 0.7 takes about 0.08 s, so the target hardly has time to move away.
  body->SetVelocity({0, 9});
}

TEST(ScenarioFalls, AWeakEnemyRammedByThePlayerSideIsCaptured) {
  ScenarioBattle b;
  b.StartBattle(1);
  main* d = b.director();
  // Held as a Ref because the capture removes the drone: the Ref then reads as empty, where a
  // plain pointer would dangle.
  Ref<ball> drone = b.Enemies()[0];
  ASSERT_TRUE(drone->zakoFlag);
  // One below the threshold, since a life exactly at it is not captured.
  drone->life = drone->CaptureThreshold() - 1;
  int gold = b.record().getGold;
  int enemies = d->ballnumber;
  Ram(b.Player(), drone->transform().position());
  ASSERT_TRUE(b.Until([&] { return !drone || !drone->alive(); }, 60)) << "the rammed drone was not captured";
  b.Frames(1);
  EXPECT_EQ(b.record().getCap, 1);
  EXPECT_EQ(b.record().getGold, gold) << "a capture earns no gold";
  EXPECT_EQ(d->ballnumber, enemies - 1);
  EXPECT_EQ(b.Enemies().size(), 3u);
}

TEST(ScenarioFalls, AHealthyEnemyRammedIsNotCaptured) {
  ScenarioBattle b;
  b.StartBattle(1);
  Ref<ball> drone = b.Enemies()[0];
  drone->life = drone->maxLife;
  Ram(b.Player(), drone->transform().position());
  // There is no event to wait for when nothing is captured, so a fixed number of frames covers the
  // contact.
  b.Frames(40);
  EXPECT_TRUE(drone);
  EXPECT_EQ(b.record().getCap, 0);
}

TEST(ScenarioFalls, TheDeadlyBlockDownsThePlayerAtFullLifeAndTheDefeatLeadsToGameOver) {
  ScenarioBattle b;
  b.record().overCount = 4;
  b.StartBattle(2);
  main* d = b.director();
  ball* player = b.Player();
  // Full life rules out that earlier damage brings the player down.
  ASSERT_EQ(player->life, player->maxLife);
  GameObject* hazard = b.w->Find("block2");
  ASSERT_NE(hazard, nullptr);
  Ram(player, hazard->transform().position(), 0.6f);
  ASSERT_TRUE(b.Until([&] { return d->isMuteki; }, 60)) << "the player did not fall on the deadly block";
  EXPECT_EQ(d->lockObj.get(), player);
  EXPECT_EQ(b.Stored()->overCount, 4) << "saved only when the defeat ends";
  ASSERT_TRUE(b.Until([&] { return b.asked() == "gameover"; }, 200));
  EXPECT_EQ(b.Stored()->overCount, 5);
  EXPECT_EQ(b.record().overCount, 5);
}

TEST(ScenarioFalls, ThePauseMenuCannotLeaveWhileThePlayerFalls) {
  ScenarioBattle b;
  b.record().overCount = 4;
  b.StartBattle(1);
  main* d = b.director();
  b.Key(KeyCode::Escape);
  ASSERT_TRUE(d->ispause);
  b.Key(KeyCode::Escape);  // resume: before the fall the menu is offered as ever
  ASSERT_FALSE(d->ispause);

  b.Fell(b.Player());
  ASSERT_TRUE(d->isMuteki);
  b.Key(KeyCode::Escape);
  ASSERT_TRUE(d->ispause);
  // The same key leaves a paused battle for "Menu" when nobody is falling.
  b.Key(KeyCode::Space);  // "Return menu" by its key
  EXPECT_EQ(b.asked(), "") << "the pause menu left the battle during the fall";
  EXPECT_TRUE(d->ispause);
  // Time stands still while paused, so the fall can reach the game over only after this resume.
  b.Key(KeyCode::Escape);
  ASSERT_TRUE(b.Until([&] { return b.asked() == "gameover"; }, 200));
  // 4 + 1 = 5: the defeat is counted once despite the pause in the middle of it.
  EXPECT_EQ(b.Stored()->overCount, 5);
}

TEST(ScenarioFalls, TheWingmanOnTheDeadlyBlockIsLostAndItsSlotGoes) {
  ScenarioBattle b;
  b.StartBattle(2);
  main* d = b.director();
  Ref<ball> wing = b.Units(true)[1];
  GameObject* hazard = b.w->Find("block2");
  ASSERT_NE(hazard, nullptr);
  Ram(wing.get(), hazard->transform().position(), 0.6f);
  ASSERT_TRUE(b.Until([&] { return !wing || !wing->alive(); }, 60));
  b.Frames(1);
  EXPECT_EQ(d->maxTrun, 2);
  // The wingman fell outside its own turn, so the player's turn simply goes on.
  EXPECT_EQ(d->Trun, 0);
  EXPECT_FALSE(d->isMuteki);
  // The enemies move up from slot 2 to the slot the wingman left.
  for (ball* e : b.Enemies()) EXPECT_EQ(e->No, 1);
}

struct FallCase {
  const char* what;
  int type;
  bool zako;
  int gold;
  bool shakes;
};

TEST(ScenarioFalls, FallsPayAndShakeByKind) {
  const FallCase cases[] = {
      {"small regular enemy", 1, true, 10, false},
      {"regular enemy", 1, false, 30, true},
      {"large enemy", 2, false, 0, false},
  };
  for (const FallCase& c : cases) {
    ScenarioBattle b;
    b.StartBattle(1);
    main* d = b.director();
    Ref<ball> e = b.Enemies()[0];
    // The same enemy is recast for each row, so only type and zakoFlag can make the results
    // differ.
    e->Type = c.type;
    e->zakoFlag = c.zako;
    // Clears any shake left from the start, so a value above 0 comes from this fall.
    d->guake = 0;
    int left = d->ballnumber;
    b.Fell(e.get());
    // No frame has run yet, so the unit still exists. A second payment would show as 20 instead of
    // 10 in the first row.
    b.Fell(e.get());  // handled once
    EXPECT_EQ(b.record().getGold, c.gold) << c.what;
    // Type 2 is expected to shake whatever its row holds in shakes.
    EXPECT_EQ(d->guake > 0, c.shakes || c.type == 2) << c.what;
    EXPECT_EQ(d->ballnumber, left - 1) << c.what;
    b.Frames(1);
    // The Ref empties once the frame above has removed the unit.
    EXPECT_FALSE(e) << c.what << " is still in the scene";
    EXPECT_EQ(b.Enemies().size(), 3u) << c.what;
  }
}

}  // namespace
}  // namespace halvion::testing

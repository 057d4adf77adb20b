// Units touching walls and each other in a real battle: rebound re-targeting and ram damage.
#include <gtest/gtest.h>

#include "platform/physics/rigidbody2d.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

// Sends `u` from `gap` below `target` straight up into it.
void Drive(ball* u, Vector2 target, float gap, float speed = 9) {
  u->body()->SetPosition({target.x, target.y - gap});
  u->body()->SetVelocity({0, speed});
}

TEST(ScenarioContacts, AnEnemyBouncingOffAWallPicksANewGoal) {
  struct Case {
    const char* templateName;
    EnemyAction expected;
  };
  // The gunner flies the "Front" AI, the drone the normal one.
  const Case cases[] = {{"ene_gunner", EnemyAction::FrontMove}, {"ene_drone", EnemyAction::Move}};
  for (const Case& c : cases) {
    ScenarioBattle b;
    b.StartBattle(1);
    ball* e = nullptr;
    for (ball* u : b.Enemies())
      if (u->gameObject().name == c.templateName) e = u;
    ASSERT_NE(e, nullptr) << c.templateName;
    e->enemyAction = EnemyAction::Stop;
    // The top wall of stage 1 runs along y = 5.5 with its lower face at 5.
    Drive(e, {-4, 5}, 1.0f);
    ASSERT_TRUE(b.Until([&] { return e->enemyAction != EnemyAction::Stop; }, 30)) << c.templateName;
    EXPECT_EQ(e->enemyAction, c.expected) << c.templateName;
    EXPECT_LE(std::abs(e->goPos.x), 10) << c.templateName;
    EXPECT_LE(std::abs(e->goPos.y), 10) << c.templateName;
    EXPECT_LT(e->enemyCount, 10) << c.templateName << ": the rebound clock restarts";
  }
}

TEST(ScenarioContacts, ARamHurtsTheRammedUnitAndTheRammerAndAPlainBumpBarely) {
  struct Case {
    const char* what;
    float taiatari;   // the player's ram counter
    float playerHit;  // seconds of hit flash the player already has
    float minEnemyLoss, maxEnemyLoss;
    float minPlayerLoss, maxPlayerLoss;
  };
  const Case cases[] = {
      {"ram", 0, -1, 100, 102, 30, 31},
      {"plain bump", 200000, -1, 0, 2, 1, 1},
      {"ram while the player still flashes", 0, 5, 0, 2, 0, 0},
  };
  for (const Case& c : cases) {
    ScenarioBattle b;
    b.StartBattle(1);
    ball* p = b.Player();
    ball* e = nullptr;
    for (ball* u : b.Enemies())
      if (u->Type == 2) e = u;  // the fortress: heavy and far above the capture line
    ASSERT_NE(e, nullptr);
    float enemyLife = e->life, playerLife = p->life;
    p->TaiatariCount = c.taiatari;
    p->hitTime = c.playerHit;
    Vector3 at = e->transform().position();
    Drive(p, {at.x, at.y}, 0.9f, 6);
    // Until the two have touched and parted again.
    ASSERT_TRUE(b.Until([&] { return p->hitTime > 0.3f && p->hitTime <= 0.4f || e->life < enemyLife; }, 60))
        << c.what;
    b.Frames(30);
    EXPECT_GE(enemyLife - e->life, c.minEnemyLoss) << c.what;
    EXPECT_LE(enemyLife - e->life, c.maxEnemyLoss) << c.what;
    EXPECT_GE(playerLife - p->life, c.minPlayerLoss) << c.what;
    EXPECT_LE(playerLife - p->life, c.maxPlayerLoss) << c.what;
  }
}

}  // namespace
}  // namespace halvion::testing

// The enemy AI through real battles: capture and stance steps, Meteo and Down types, the
// player's sight behind walls and the Esc hiding spot.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "battle/director/main.h"
#include "battle/shots/common_shot.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d_kai.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/renderable.h"
#include "state/class_tool_vectors.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

float Wrapped(float degrees) {
  // The remainder keeps the sign of its input, so -30 stays -30 and needs the 360 added to become
  // 330.
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360 : d;
}

// A wall tagged "block" of the given size centred at `at`.
GameObject* Wall(ScenarioBattle& b, Vector2 at, Vector2 size) {
  // The battle's world owns the wall. A test that wants it gone early must destroy it through that
  // same world.
  GameObject* o = b.w->CreateGameObject("testWall");
  o->tag = "block";
  o->transform().SetPosition({at.x, at.y, 0});
  o->AddComponent<BoxCollider2D>()->SetSize(size);
  return o;
}

class AiScenario : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests may use p without checking
  // it. Both d and p are borrowed from b and last only as long as its battle.
  void SetUp() override {
    b.StartBattle(1);
    d = b.director();
    p = b.Player();
    ASSERT_NE(p, nullptr);
  }
  // Passes the player's turn and waits out the enemies' start delay.
  void EnemyTurn() {
    while (d->Trun != d->maxTrun - 1) b.SpendSlot();
    // The enemies have the last slot, maxTrun - 1, but hold still until their wait has run below
    // zero. Measuring before that would show an idle enemy.
    ASSERT_TRUE(b.Until([&] { return b.Enemies()[0]->wait < 0; }, 40));
  }
  ScenarioBattle b;
  main* d = nullptr;
  ball* p = nullptr;
};

TEST_F(AiScenario, ACapturableEnemyBurns300ApAFrameAndDoesNothingElse) {
  ball* e = b.Enemies()[0];
  // One point under the threshold is enough to make the enemy capturable. It is set before the
  // turn comes so that the state holds from the first step.
  e->life = e->CaptureThreshold() - 1;
  EnemyTurn();
  int ap = e->Ap;
  b.Frames(1);
  // Taking AP before and after a single frame isolates the burn: 300, with up to 6 more for
  // movement.
  int spent = ap - e->Ap;
  EXPECT_GE(spent, 300);
  EXPECT_LE(spent, 306) << "300 and one frame of movement";
  EXPECT_FALSE(e->defFlag) << "no stance drawn";
  EXPECT_EQ(e->rot, 0);
}

TEST_F(AiScenario, TheStanceIsDrawnOncePerTurnAtTheOdds) {
  std::map<DefAction, int> seen;
  int draws = 0;
  for (int turn = 0; turn < 25; ++turn) {
    while (d->Trun != d->maxTrun - 1) b.SpendSlot();
    // The list is fetched again each turn, and the vectors beside it are indexed in step with it.
    std::vector<ball*> enemies = b.Enemies();
    std::vector<DefAction> drawn(enemies.size(), DefAction::None);
    std::vector<bool> decided(enemies.size(), false);
    for (int frame = 0; frame < 45; ++frame) {
      std::vector<int> ap;
      for (ball* e : enemies) {
        // Full life keeps an enemy from becoming capturable. A capturable one burns 300 AP a frame
        // and draws no stance, which would spoil both the count and the cost check.
        e->life = e->maxLife;
        ap.push_back(e->Ap);
      }
      b.Frames(1);
      // The turn must not pass on during the 45 frames, or AP spent and stances seen would belong
      // to different turns.
      ASSERT_EQ(d->Trun, d->maxTrun - 1);
      for (size_t i = 0; i < enemies.size(); ++i) {
        ball* e = enemies[i];
        int spent = ap[i] - e->Ap;
        // The first frame with defFlag up is the draw. Its cost is checked on that same frame,
        // since Guard and Kaihi take 300 AP and None takes nothing beyond movement.
        if (!decided[i] && e->defFlag) {
          decided[i] = true;
          drawn[i] = e->defAction;
          if (e->defAction == DefAction::None)
            EXPECT_LT(spent, 300);
          else
            EXPECT_GE(spent, 300) << "a stance costs 300";
          ++seen[e->defAction];
          ++draws;
        } else if (decided[i]) {
          EXPECT_EQ(e->defAction, drawn[i]) << "drawn once per turn";
          EXPECT_LT(spent, 300);
        }
      }
    }
    // This gives up the enemies' slot. Otherwise the loop at the top would find it still current
    // and watch the same turn again.
    b.SpendSlot();
  }
  // The margins below need this many draws. At 61 draws a share of 0.25 strays by about 0.055 as a
  // standard deviation, so 0.12 allows a little over two of them.
  ASSERT_GT(draws, 60);
  auto share = [&](DefAction a) { return static_cast<double>(seen[a]) / draws; };
  EXPECT_NEAR(share(DefAction::Guard), 0.25, 0.12);
  EXPECT_NEAR(share(DefAction::Kaihi), 0.25, 0.12);
  EXPECT_NEAR(share(DefAction::None), 0.5, 0.14);
}

TEST_F(AiScenario, AMeteorIsLaunchedOnceAndNeverSteered) {
  ball* e = b.Enemies()[0];
  e->cpu = Cpu::Meteo;
  // Starting from Stop makes the change to Zonbi one frame later the launch itself.
  e->enemyAction = EnemyAction::Stop;
  EnemyTurn();
  e->tgtBall = p;
  b.Frames(1);
  ASSERT_EQ(e->enemyAction, EnemyAction::Zonbi);
  float heading = Wrapped(e->transform().rotation());
  // A heading of 180 points down, so the launch may lean up to 30 degrees to either side.
  EXPECT_GE(heading, 150);
  EXPECT_LT(heading, 210);
  b.Frames(2);
  Vector2 v = e->body()->velocity();
  // This also keeps the division below away from a zero length. With both vectors at length 1, a
  // dot product above 0.95 means they are within about 18 degrees of each other.
  ASSERT_GT(v.magnitude(), 1);
  EXPECT_GT(Vector2::Dot(v / v.magnitude(), ClassTool::AddArrow(heading, 1)), 0.95f)
      << "launched along its heading";
  for (int i = 0; i < 10; ++i) {
    b.Frames(1);
    EXPECT_EQ(e->rot, 0);
    EXPECT_EQ(e->enemyAction, EnemyAction::Zonbi);
  }
}

TEST_F(AiScenario, ADownTypePushesDownFacesDownAndFires) {
  ball* e = b.Enemies()[0];
  e->cpu = Cpu::Down;
  e->enemyAction = EnemyAction::Stop;
  EnemyTurn();
  e->tgtBall = p;
  // Turning it to 30 first proves that the 180 read below was set by the AI and not left over.
  e->transform().SetRotation(30);
  ASSERT_EQ(e->prWeapon.shotCount, 0);
  b.Frames(1);
  EXPECT_FLOAT_EQ(Wrapped(e->transform().rotation()), 180);
  EXPECT_EQ(e->enemyAction, EnemyAction::Stop);
  // The height is taken after the first frame, so the drop measures the push during the next 20
  // alone.
  float y = e->transform().position().y;
  b.Frames(20);
  EXPECT_FLOAT_EQ(Wrapped(e->transform().rotation()), 180);
  EXPECT_LT(e->transform().position().y, y - 0.05f);
  EXPECT_GT(e->prWeapon.shotCount, 0) << "the primary slot fires";
}

TEST_F(AiScenario, WallsHideEnemiesFromThePlayersSight) {
  ball* e = b.Enemies()[0];
  Vector3 at = p->transform().position();
  float h = p->transform().rotation();
  Vector3 target = at + ClassTool::AddArrow3d(h, 3);
  e->body()->SetPosition(target.xy());
  // A hit flash shows an enemy whatever stands between, so hitTime is put below zero again before
  // each reading that should depend on sight.
  e->hitTime = -1;
  b.Frames(40);  // past its entrance
  e->hitTime = -1;
  b.Frames(1);
  ASSERT_TRUE(e->lookFlag) << "in the cone with a free line";
  EXPECT_TRUE(e->renderer->enabled());
  // The wall stands halfway along the line of 3 and is turned to the player's heading, so its long
  // side of 3 lies across the view and its 0.3 along it.
  Vector3 mid = at + ClassTool::AddArrow3d(h, 1.5f);
  GameObject* wall = Wall(b, mid.xy(), {3, 0.3f});
  wall->transform().SetRotation(h);
  b.Frames(2);
  e->hitTime = -1;
  b.Frames(1);
  EXPECT_FALSE(e->lookFlag) << "behind the wall";
  EXPECT_FALSE(e->renderer->enabled());
  if (e->lifeBarRenderer) EXPECT_FALSE(e->lifeBarRenderer->enabled());
  // The wall still stands here. First the hit flash and then being capturable must each be enough
  // to show the enemy through it.
  e->hitTime = 0.5f;
  b.Frames(1);
  EXPECT_TRUE(e->lookFlag) << "flashing from a hit";
  e->hitTime = -1;
  e->life = e->CaptureThreshold() - 1;
  b.Frames(1);
  EXPECT_TRUE(e->lookFlag) << "capturable";
  // Both exceptions are undone before the wall goes, so the final lookFlag can come only from the
  // line being free again.
  e->life = e->maxLife;
  e->hitTime = -1;
  b.w->DestroyImmediate(wall);
  b.Frames(2);
  EXPECT_TRUE(e->lookFlag);
}

TEST_F(AiScenario, AnEnemyOutsideTheViewConeIsHidden) {
  ball* e = b.Enemies()[0];
  Vector3 at = p->transform().position();
  float h = p->transform().rotation();
  // The distance is the same 3 at which the wall test sees the enemy, and no wall is added, so the
  // 120 degrees off the heading are what hides it.
  e->body()->SetPosition((at + ClassTool::AddArrow3d(h + 120, 3)).xy());
  b.Frames(40);
  e->hitTime = -1;
  b.Frames(1);
  EXPECT_FALSE(e->lookFlag);
}

TEST_F(AiScenario, AnEscTypeFleesToAHiddenSpot) {
  ball* e = b.Enemies()[0];
  Vector2 me = p->transform().position().xy();
  // Three long walls above the player; the enemy above them.
  for (float dy : {1.0f, 1.4f, 1.8f}) Wall(b, {me.x, me.y + dy}, {20, 0.1f});
  // At 2.6 the enemy is above the top wall at 1.8, so ground hidden behind all three walls is
  // within its reach.
  e->body()->SetPosition({me.x, me.y + 2.6f});
  e->cpu = Cpu::Esc;
  e->tgtBall = p;
  b.Frames(2);
  RaycastHit2D hits[5];
  for (int i = 0; i < 20; ++i) {
    // Calling Esc directly checks the goal it picks each time without waiting for the enemies'
    // turn.
    e->Esc();
    EXPECT_TRUE(e->escFlag);
    EXPECT_EQ(e->enemyAction, EnemyAction::Move);
    Vector2 from = e->transform().position().xy();
    int toGoal = Physics2DKai::LinecastNonAlloc(from, e->goPos, hits);
    int goalToTarget = Physics2DKai::LinecastNonAlloc(e->goPos, me, hits);
    EXPECT_LE(toGoal, 1) << "reachable in a line";
    // More than 3 hits is the limit HidingSpot keeps: a single wall between gives only 3 and does
    // not count as hidden.
    EXPECT_GT(goalToTarget, 3) << "hidden from the target";
    Vector2 off = e->goPos - from;
    EXPECT_LE(std::fabs(off.x), 5.0f);
    EXPECT_LE(std::fabs(off.y), 5.0f);
  }
}

}  // namespace
}  // namespace halvion::testing

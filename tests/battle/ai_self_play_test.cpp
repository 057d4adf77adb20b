// The AI as self-play runs it for the player's own craft against the AI of an enemy, on the
// unit's own turn in a real battle through the frame loop: below its capture threshold an
// enemy only burns its AP (it waits to be captured) while the craft, which nothing can
// capture, fights on; with its chosen slot spent an enemy turns away while the craft fires its
// other slot first.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "battle/ai/ai_rules.h"
#include "battle/control/autoplay.h"
#include "battle/director/main.h"
#include "platform/physics/physics2d_kai.h"
#include "platform/physics/rigidbody2d.h"
#include "state/class_tool_vectors.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

struct SideCase {
  const char* what;
  bool playerSide;  // the player's craft under self-play, else the first enemy
  bool asAnEnemy;   // what the rule does for this unit: the enemy's way
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << c.what; }

class AiSelfPlay : public ::testing::TestWithParam<SideCase> {
 protected:
  void SetUp() override { control::SetAutoplay(true); }
  void TearDown() override { control::SetAutoplay(false); }
  // The unit of the case, on its own turn with its start delay run out.
  ball* OnItsTurn() {
    b.StartBattle(1);
    main* d = b.director();
    if (!GetParam().playerSide)
      while (d->Trun != d->maxTrun - 1) b.SpendSlot();
    ball* u = GetParam().playerSide ? b.Player() : b.Enemies().at(0);
    if (u && !b.Until([&] { return u->wait < 0; }, 60)) return nullptr;
    return u;
  }
  ScenarioBattle b;
};

TEST_P(AiSelfPlay, BelowTheCaptureThreshold) {
  const SideCase& c = GetParam();
  ball* u = OnItsTurn();
  ASSERT_NE(u, nullptr);
  u->life = u->CaptureThreshold() - 1;
  u->defFlag = true;  // the stance decided
  u->Ap = 1000;       // more than acting can spend in a few frames
  const int ap = u->Ap;
  const Vector3 start = u->transform().position();
  // A capturable unit pays 300 AP a frame: its AP is gone within a few frames.
  b.Frames(5);
  EXPECT_EQ(u->Ap <= 0, c.asAnEnemy) << c.what << ": " << u->Ap << " AP of " << ap << " left";
  if (c.asAnEnemy) return;
  b.Until([&] { return ClassTool::GetLength(u->transform().position(), start) > 0.3f; }, 300);
  EXPECT_GT(ClassTool::GetLength(u->transform().position(), start), 0.3f) << c.what << ": did not move";
}

TEST_P(AiSelfPlay, ChosenSlotSpent) {
  const SideCase& c = GetParam();
  ball* u = OnItsTurn();
  ASSERT_NE(u, nullptr);
  ball* other = c.playerSide ? b.Enemies().at(0) : b.Player();
  // Attacking with the primary slot, whose volleys for the turn are spent; the sub slot ready.
  u->enemyAction = EnemyAction::Attack;
  u->enemyCount = 0;
  u->attackPattern = 1;
  u->defFlag = true;
  u->escFlag = false;
  u->tgtBall = other;
  // Facing the other unit: self-play turns a slot's shot line onto its target before firing.
  float toward =
      ClassTool::GetArrow(other->transform().position(), u->transform().position()) * ClassTool::kRadToDeg;
  u->body()->SetRotation(toward);
  u->transform().SetRotation(toward);
  u->prWeapon.shotCount = u->prWeapon.oneShot;
  u->prWeapon.interval = -1;
  u->subWeapon.shotCount = 0;
  u->subWeapon.interval = -1;
  u->Ap = 1000;
  b.Frames(3);
  EXPECT_EQ(u->escFlag, c.asAnEnemy) << c.what << ": turned away";
  if (c.asAnEnemy) return;
  EXPECT_EQ(u->enemyAction, EnemyAction::Attack) << c.what;
  EXPECT_EQ(u->subWeapon.shotCount, 1) << c.what << ": the sub slot was not fired";
}

// Stage 12 with the target in the gap between the left wall and the pillar beside it: having
// scanned on the spot in vain, self-play's craft heads for a goal from which the target's line
// is free, not for a random one (from which it seldom is).
class AiSelfPlayHunt : public ::testing::Test {
 protected:
  void SetUp() override { control::SetAutoplay(true); }
  void TearDown() override { control::SetAutoplay(false); }
  ScenarioBattle b;
};

TEST_F(AiSelfPlayHunt, ScanningInVainHeadsForASpotThatSeesTheTarget) {
  b.StartBattle(12);
  ball* p = b.Player();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(b.Until([&] { return p->wait < 0; }, 60));
  std::vector<ball*> enemies = b.Enemies();
  ASSERT_FALSE(enemies.empty());
  ball* e = enemies[0];
  const Vector2 hidden{-6.9f, 0.0f};
  const Vector2 from{-1.0f, 0.5f};  // the pillar lies between
  auto hold = [&] {
    p->Ap = 1000;
    e->body()->SetPosition(hidden);
    for (size_t i = 1; i < enemies.size(); ++i) enemies[i]->body()->SetPosition({40.0f + 2 * i, 40});
    p->tgtBall = e;
  };
  constexpr int kTrials = 8;
  for (int trial = 0; trial < kTrials; ++trial) {
    hold();
    p->body()->SetPosition(from);
    p->body()->SetVelocity({0, 0});
    p->enemyAction = EnemyAction::Stop;
    p->enemyCount = 0;
    b.Frames(1);
    ASSERT_FALSE(
        ai::FreeLine(Physics2DKai::LinecastNonAlloc(p->transform().position().xy(), hidden, p->rh.data())))
        << "the target must start out of sight";
    bool moving = b.Until(
        [&] {
          hold();
          return p->enemyAction == EnemyAction::Move;
        },
        40);
    ASSERT_TRUE(moving) << "trial " << trial << ": still in state " << static_cast<int>(p->enemyAction);
    int toGoal = Physics2DKai::LinecastNonAlloc(p->transform().position().xy(), p->goPos, p->rh.data());
    int goalToTarget = Physics2DKai::LinecastNonAlloc(p->goPos, hidden, p->rh.data());
    EXPECT_TRUE(ai::ClearApproachSpot(toGoal, goalToTarget))
        << "trial " << trial << ": goal (" << p->goPos.x << ", " << p->goPos.y << ") does not see the target";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AiSelfPlay,
                         ::testing::Values(SideCase{"self-play's own craft", true, false},
                                           SideCase{"an enemy", false, true}),
                         [](const ::testing::TestParamInfo<SideCase>& info) {
                           return info.param.playerSide ? std::string("SelfPlayCraft") : std::string("Enemy");
                         });

}  // namespace
}  // namespace halvion::testing

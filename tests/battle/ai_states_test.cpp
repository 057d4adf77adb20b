// The AI's state steps, one step at a time on a unit of a real battle on the enemies' turn:
// the first step of every CPU type from Stop and the transitions of the approach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/director/main.h"
#include "platform/physics/rigidbody2d.h"
#include "state/class_tool_vectors.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

class AiStates : public ::testing::Test {
 protected:
  void SetUp() override {
    b.StartBattle(1);
    d = b.director();
    p = b.Player();
    while (d->Trun != d->maxTrun - 1) b.SpendSlot();
    ASSERT_TRUE(b.Until([&] { return b.Enemies()[0]->wait < 0; }, 40));
    e = b.Enemies()[0];
  }
  // One AI step with the stance already decided and `p` as the target.
  void Step(EnemyAction from) {
    e->enemyAction = from;
    e->defFlag = true;
    e->Ap = 1000;
    e->tgtBall = p;
    e->InputEnemy(e->speed);
  }
  ScenarioBattle b;
  main* d = nullptr;
  ball* p = nullptr;
  ball* e = nullptr;
};

TEST_F(AiStates, FirstStepOfEveryTypeFromStop) {
  struct Case {
    Cpu cpu;
    EnemyAction to;
  };
  const std::vector<Case> cases = {
      {Cpu::Kamikaze, EnemyAction::Find},     {Cpu::Front, EnemyAction::FrontMove},
      {Cpu::Fall, EnemyAction::FrontMove},    {Cpu::Doragon, EnemyAction::Doragon},
      {Cpu::Ziguzagu, EnemyAction::Ziguzagu}, {Cpu::Totugeki, EnemyAction::Totugeki},
      {Cpu::Worker, EnemyAction::Worker},     {Cpu::Atom, EnemyAction::Atom},
      {Cpu::Guardian, EnemyAction::Guardian}, {Cpu::Meteo, EnemyAction::Zonbi},
      {Cpu::Down, EnemyAction::Stop},
  };
  for (const Case& c : cases) {
    e->cpu = c.cpu;
    Step(EnemyAction::Stop);
    EXPECT_EQ(e->enemyAction, c.to) << "cpu " << static_cast<int>(c.cpu);
  }
  e->cpu = Cpu::Fall;
  Vector3 at = e->transform().position();
  Step(EnemyAction::Stop);
  EXPECT_FLOAT_EQ(e->goPos.x, at.x);
  EXPECT_FLOAT_EQ(e->goPos.y, at.y - 130);
}

TEST_F(AiStates, ScanningInStopFindsAFreeLine) {
  // Close in front of the target with nothing between.
  Vector3 at = p->transform().position();
  e->body()->SetPosition({at.x, at.y + 1.2f});
  b.Frames(1);
  for (Cpu cpu : {Cpu::Normal, Cpu::Find, Cpu::DownUp, Cpu::Kotei}) {
    e->cpu = cpu;
    e->enemyCount = 3;
    Step(EnemyAction::Stop);
    EXPECT_EQ(e->enemyAction, EnemyAction::Find) << "cpu " << static_cast<int>(cpu);
    EXPECT_EQ(e->enemyCount, 0);
    EXPECT_FLOAT_EQ(e->rot, e->turnSpeed) << "turning on the spot";
  }
  e->cpu = Cpu::Esc;
  Step(EnemyAction::Stop);
  EXPECT_EQ(e->enemyAction, EnemyAction::Move) << "an Esc type flees instead";
  EXPECT_TRUE(e->escFlag);
  // A boss gives its warning once when it finds its target.
  e->cpu = Cpu::Normal;
  e->boss = true;
  Step(EnemyAction::Stop);
  EXPECT_TRUE(e->worningFlag);
}

TEST_F(AiStates, ApproachAttackAndScan) {
  Vector3 at = p->transform().position();
  // The target right at the attack point: the approach attacks once the aim is settled.
  float h = ClassTool::GetArrow(at, e->transform().position()) * ClassTool::kRadToDeg;
  e->transform().SetRotation(h);
  e->body()->SetPosition((at - ClassTool::AddArrow3d(h, e->attackRange)).xy());
  e->transform().SetPosition(at - ClassTool::AddArrow3d(h, e->attackRange));
  e->cpu = Cpu::Normal;
  e->enemyCount = 10;
  Step(EnemyAction::Find);
  EXPECT_EQ(e->enemyAction, EnemyAction::Attack);
  // Far away and fresh: the approach goes on.
  e->transform().SetPosition(at + Vector3{0, 6, 0});
  e->enemyCount = 10;
  e->oldPosition = e->transform().position() + Vector3{1, 0, 0};
  Step(EnemyAction::Find);
  EXPECT_EQ(e->enemyAction, EnemyAction::Find);
  // Stuck for 151 steps: a new goal.
  e->enemyCount = 151;
  e->oldPosition = e->transform().position();
  Step(EnemyAction::Find);
  EXPECT_EQ(e->enemyAction, EnemyAction::Move);
  // The attack turns to scanning after 61 steps.
  e->attackPattern = 1;
  e->enemyCount = 61;
  Step(EnemyAction::Attack);
  EXPECT_TRUE(e->enemyAction == EnemyAction::Scan || e->enemyAction == EnemyAction::Move);
  // Move: the goal reached stops the unit and ends the flight (an Esc type does not look for
  // its target on the way).
  e->cpu = Cpu::Esc;
  e->shape = Shape::Duende;
  e->escFlag = true;
  e->goPos = e->transform().position().xy() + Vector2{0.1f, 0};
  e->enemyCount = 5;
  Step(EnemyAction::Move);
  EXPECT_EQ(e->enemyAction, EnemyAction::Stop);
  EXPECT_FALSE(e->escFlag);
}

}  // namespace
}  // namespace halvion::testing

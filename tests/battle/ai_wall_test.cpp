// A craft under the AI pressed against a wall with its target beside it, nearer than its
// attackRange: the approach pushes it into the wall, whose friction holds it from turning.
// Run through the frame loop on the craft's own turn, self-play driving the player's craft.
#include <gtest/gtest.h>

#include "battle/control/autoplay.h"
#include "battle/director/main.h"
#include "platform/physics/rigidbody2d.h"
#include "state/class_tool_vectors.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

class AiWall : public ::testing::Test {
 protected:
  void SetUp() override { control::SetAutoplay(true); }
  void TearDown() override { control::SetAutoplay(false); }
  ScenarioBattle b;
};

TEST_F(AiWall, ApproachPressedIntoAWallGetsFree) {
  b.StartBattle(1);
  main* d = b.director();
  ball* p = b.Player();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(d->Trun, 0);
  ASSERT_TRUE(b.Until([&] { return p->wait < 0; }, 60));
  std::vector<ball*> enemies = b.Enemies();
  ASSERT_FALSE(enemies.empty());
  ball* e = enemies[0];
  // The others out of the way, far below.
  for (size_t i = 1; i < enemies.size(); ++i) enemies[i]->body()->SetPosition({-4.0f, -4.0f - i});
  // Against the top wall, facing down and away, the target close on its left at the wall.
  const float top = d->WorldBound().y;
  p->body()->SetPosition({0.2f, top});
  p->body()->SetRotation(151);
  e->body()->SetPosition({-1.0f, top});
  p->enemyAction = EnemyAction::Find;
  p->enemyCount = 0;
  p->oldPosition = p->transform().position();
  p->tgtBall = e;
  const Vector3 start = p->transform().position();
  const float gap0 = ClassTool::GetLength(start, e->transform().position());
  ASSERT_LT(gap0, p->attackRange) << "the target nearer than the point ahead";
  // Two turns' worth of AP; the enemy stays put as it has no turn meanwhile.
  bool free = b.Until(
      [&] {
        p->Ap = 1000;
        e->body()->SetPosition({-1.0f, top});
        return p->enemyAction == EnemyAction::Attack ||
               ClassTool::GetLength(p->transform().position(), start) > 0.5f;
      },
      400);
  EXPECT_TRUE(free) << "still pinned at (" << p->transform().position().x << ", "
                    << p->transform().position().y << ") heading " << p->transform().rotation() << " state "
                    << static_cast<int>(p->enemyAction);
}

}  // namespace
}  // namespace halvion::testing

// A craft under the AI pressed against a wall with its target off to one side: a push into the
// wall makes the wall's friction hold the craft from turning, so it must stop pushing that way
// to get free. Run through the frame loop on the craft's own turn, self-play driving the
// player's craft (a fighter) of stage 1.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "battle/boss/parts.h"
#include "battle/control/autoplay.h"
#include "battle/director/main.h"
#include "platform/physics/rigidbody2d.h"
#include "state/class_tool_vectors.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

// Where the top and bottom walls of stage 1 hold a craft's centre.
constexpr float kTop = 4.69f;
constexpr float kBottom = -4.69f;

struct WallCase {
  const char* what;
  const char* name;  // the case's name in the test list
  EnemyAction state;
  bool fleeing;  // keeps Move from turning back to the approach on the way
  Vector2 craft;
  float heading;
  Vector2 target;
  bool targetless = false;  // every enemy far out of reach: the craft has no target
  // Turning alone does not free it (it turns back to the wall): it must get away from the spot.
  bool mustMove = false;
  // Frames it may take to get free, when less than the usual: a craft pinned for most of its
  // turn wastes that turn, and one pinned the same way every turn never fights.
  int within = 0;
};

// Part of a craft's turn (about 230 frames at full AP) that it may spend pinned.
constexpr int kPinnedTurn = 120;

// Frames a craft that must get away is left to come to rest first.
constexpr int kSettleFrames = 90;

// Far beyond the wingman's reach of any point of the stage.
constexpr Vector2 kFarAway{60, 60};

void PrintTo(const WallCase& c, std::ostream* os) { *os << c.what; }

class AiWall : public ::testing::TestWithParam<WallCase> {
 protected:
  void SetUp() override { control::SetAutoplay(true); }
  void TearDown() override { control::SetAutoplay(false); }
  ScenarioBattle b;
};

TEST_P(AiWall, CraftGetsOffTheWall) {
  const WallCase& c = GetParam();
  b.StartBattle(1);
  main* d = b.director();
  ball* p = b.Player();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(d->Trun, 0);
  ASSERT_TRUE(b.Until([&] { return p->wait < 0; }, 60));
  std::vector<ball*> enemies = b.Enemies();
  ASSERT_FALSE(enemies.empty());
  ball* e = enemies[0];
  // The others out of the way.
  auto park = [&] {
    for (size_t i = 1; i < enemies.size(); ++i)
      enemies[i]->body()->SetPosition(c.targetless ? kFarAway + Vector2{2.0f * i, 0}
                                                   : Vector2{-4.0f, -2.0f + i});
  };
  park();
  p->body()->SetPosition(c.craft);
  p->body()->SetRotation(c.heading);
  p->transform().SetPosition({c.craft.x, c.craft.y, 0});
  p->transform().SetRotation(c.heading);
  e->body()->SetPosition(c.target);
  p->enemyAction = c.state;
  p->enemyCount = 0;
  p->escFlag = c.fleeing;
  p->goPos = c.craft + Vector2{0, c.craft.y > 0 ? 3.0f : -3.0f};  // a goal past the wall
  p->oldPosition = p->transform().position();
  p->tgtBall = c.targetless ? nullptr : e;
  // AP kept up and the target held still: only the craft's own AI moves it.
  auto hold = [&] {
    p->Ap = 1000;
    e->body()->SetPosition(c.target);
    park();
  };
  if (c.mustMove)  // first into the place where it comes to rest against the crate
    for (int i = 0; i < kSettleFrames; ++i) {
      hold();
      b.Frames(1);
    }
  const Vector3 start = p->transform().position();
  bool free = b.Until(
      [&] {
        hold();
        float turned = std::fabs(std::remainder(p->transform().rotation() - c.heading, 360.0f));
        bool moved = ClassTool::GetLength(p->transform().position(), start) > 0.5f;
        if (c.mustMove) return moved;
        return p->enemyAction == EnemyAction::Attack || turned > 30 || moved;
      },
      c.within > 0 ? c.within
      : c.mustMove ? 900
                   : 400);
  EXPECT_TRUE(free) << c.what << ": still pinned at (" << p->transform().position().x << ", "
                    << p->transform().position().y << ") heading " << p->transform().rotation() << " state "
                    << static_cast<int>(p->enemyAction);
}

INSTANTIATE_TEST_SUITE_P(Cases, AiWall,
                         ::testing::Values(
                             // The target nearer than attackRange: the approach's push toward the point ahead
                             // runs into the wall.
                             WallCase{"approach, target beside",
                                      "ApproachTargetBeside",
                                      EnemyAction::Find,
                                      false,
                                      {0.2f, kTop},
                                      151,
                                      {-1.0f, kTop}},
                             // A fighter moving flies where it faces, here straight into the wall.
                             WallCase{"fighter moving, facing the wall",
                                      "FighterFacingTheWall",
                                      EnemyAction::Move,
                                      true,
                                      {-4.0f, kBottom},
                                      184,
                                      {5.5f, -1.5f}},
                             // Its target straight behind a crate: aiming at the target keeps it facing
                             // the crate, so it must turn away from the aim to get round.
                             WallCase{"fighter moving, target behind a crate",
                                      "FighterTargetBehindACrate",
                                      EnemyAction::Move,
                                      true,
                                      {-2.25f, 1.45f},
                                      255.5f,
                                      {5.5f, -0.55f},
                                      false,
                                      true},
                             // Its centre line passing just by a crate's corner that its body is
                             // pressed on: a look along the centre alone sees no wall ahead.
                             WallCase{"fighter moving, pressed on a crate's corner",
                                      "FighterOnACratesCorner",
                                      EnemyAction::Move,
                                      true,
                                      {-1.295f, 2.01f},
                                      184,
                                      {5.5f, -0.55f},
                                      false,
                                      false,
                                      kPinnedTurn},
                             // No target in reach: the craft circles forward, here into a crate.
                             WallCase{"no target, circling into a crate",
                                      "NoTargetCirclingIntoACrate",
                                      EnemyAction::Stop,
                                      false,
                                      {-2.25f, 1.4f},
                                      270,
                                      kFarAway,
                                      true,
                                      true}),
                         [](const ::testing::TestParamInfo<WallCase>& info) {
                           return std::string(info.param.name);
                         });

// Stage 22's last boss carries parts fixed round its body. A fighter moving toward the boss,
// aiming at it, ran into a part between them and pushed on it for the rest of the battle: the
// part held it as a wall does, and the boss behind the part kept its line unfree, so the craft
// never went back to the approach either.
class AiWallPart : public ::testing::Test {
 protected:
  void SetUp() override { control::SetAutoplay(true); }
  void TearDown() override { control::SetAutoplay(false); }
  ScenarioBattle b;
};

TEST_F(AiWallPart, FighterPressedOnABossPartGetsFree) {
  b.StartBattle(22);
  ball* p = b.Player();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->shape, Shape::Fighter);
  ASSERT_TRUE(b.Until([&] { return p->wait < 0; }, 60));
  ball* boss = nullptr;
  for (ball* e : b.Enemies())
    if (e->boss) boss = e;
  ASSERT_NE(boss, nullptr);
  parts* part = nullptr;
  for (parts* u : b.w->FindObjectsOfType<parts>())
    if (u->alive() && u->parent.get() == boss) part = u;
  ASSERT_NE(part, nullptr) << "the last boss has no part";
  const Vector2 bossAt{0, 1};
  auto hold = [&] {
    p->Ap = 1000;
    p->tgtBall = boss;
    boss->body()->SetPosition(bossAt);
    boss->body()->SetVelocity({0, 0});
    boss->body()->SetAngularVelocity(0);
    for (ball* e : b.Enemies())
      if (e != boss) e->body()->SetPosition(kFarAway + Vector2{2.0f * e->No, 0});
  };
  hold();
  b.Frames(2);  // the parts follow the boss to its spot
  // The craft beyond the part, on the line from the boss's centre through the part, facing
  // the boss: its push runs into the part.
  Vector2 out = part->transform().position().xy() - bossAt;
  ASSERT_GT(out.magnitude(), 0.01f);
  Vector2 dir = out / out.magnitude();
  Vector2 at = part->transform().position().xy() + dir * 0.75f;
  float facing = ClassTool::GetArrow(bossAt, at) * ClassTool::kRadToDeg;
  p->body()->SetPosition(at);
  p->body()->SetRotation(facing);
  p->body()->SetVelocity({0, 0});
  p->transform().SetPosition({at.x, at.y, 0});
  p->transform().SetRotation(facing);
  p->enemyAction = EnemyAction::Move;
  p->enemyCount = 0;
  p->escFlag = false;
  p->defFlag = true;
  p->oldPosition = p->transform().position();
  for (int i = 0; i < kSettleFrames; ++i) {  // pushed on into the part
    hold();
    b.Frames(1);
  }
  const Vector3 start = p->transform().position();
  const float heading = p->transform().rotation();
  bool free = b.Until(
      [&] {
        hold();
        float turned = std::fabs(std::remainder(p->transform().rotation() - heading, 360.0f));
        return turned > 30 || ClassTool::GetLength(p->transform().position(), start) > 0.5f;
      },
      kPinnedTurn);
  EXPECT_TRUE(free) << "still pressed on the part at (" << p->transform().position().x << ", "
                    << p->transform().position().y << ") heading " << p->transform().rotation() << " state "
                    << static_cast<int>(p->enemyAction);
}

}  // namespace
}  // namespace halvion::testing

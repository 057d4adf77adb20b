// Self-play's craft attacking a still target right ahead of it with a slot whose shots leave
// across or behind the nose (four diagonals, two shots at +-30 and one behind): fired where it
// faces, every shot passes the target by, turn after turn. It must turn one of the pattern's
// lines onto the target before it fires. Run through the frame loop on the craft's own turn in
// stage 1, the target held where it is.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "battle/control/autoplay.h"
#include "battle/director/main.h"
#include "platform/physics/rigidbody2d.h"
#include "state/class_tool_vectors.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

struct LineCase {
  const char* what;
  const char* name;
  int aircraft;
  bool sub;        // the slot fired: the sub slot, else the primary
  float distance;  // from the craft's centre to the target's, straight ahead
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

// Far beyond the wingman's reach of any point of the stage.
constexpr Vector2 kFarAway{60, 60};
// Frames the attack gets to hurt the target: a turn to the line and the shots' flight.
constexpr int kWithin = 240;

// Self-play's craft of `aircraft` at (-3, -1) facing +y in the attack with the slot `sub` (else
// the primary), its target the first enemy held `distance` straight ahead, the others far off.
class ShotLineBattle {
 public:
  ScenarioBattle b;
  ball* p = nullptr;
  ball* e = nullptr;
  Ref<baseUnit> held;  // the target: a hit may finish it and take it off the field
  Vector2 craft, target;

  bool Start(int aircraft, bool sub, float distance, float heading = 0) {
    b.record().cha = aircraft;
    b.record().unlock[aircraft] = 5;
    b.StartBattle(1);
    p = b.Player();
    if (!p || b.director()->Trun != 0 || !b.Until([&] { return p->wait < 0; }, 60)) return false;
    if (b.Enemies().empty()) return false;
    e = b.Enemies()[0];
    held = e;
    craft = {-3, -1};                       // off the line to the field's centre, where the aimed triple goes
    target = craft + Vector2{0, distance};  // heading 0 faces +y
    Hold();
    p->body()->SetPosition(craft);
    p->body()->SetRotation(heading);
    p->body()->SetVelocity({0, 0});
    p->body()->SetAngularVelocity(0);
    p->transform().SetPosition({craft.x, craft.y, 0});
    p->transform().SetRotation(heading);
    p->defFlag = true;
    p->escFlag = false;
    p->enemyAction = EnemyAction::Attack;
    p->enemyCount = 0;
    p->attackPattern = sub ? 0 : 1;
    for (weapon* slot : {&p->prWeapon, &p->subWeapon}) {
      slot->shotCount = 0;
      slot->interval = -1;
    }
    // The other slot spent, so that only the slot of the case can hit.
    weapon& other = sub ? p->prWeapon : p->subWeapon;
    other.shotCount = other.oneShot;
    e->life = e->maxLife;
    return true;
  }
  // AP kept up, the craft held on its spot (a bump into the target would hurt it too) and the
  // target held still: only the craft's own AI turns it. False once the target is gone.
  bool Hold() {
    p->Ap = 1000;
    p->body()->SetPosition(craft);
    p->body()->SetVelocity({0, 0});
    if (!held.get()) return false;
    p->tgtBall = e;
    e->body()->SetPosition(target);
    e->body()->SetVelocity({0, 0});
    float x = 0;
    for (ball* other : b.Enemies())
      if (other != e) other->body()->SetPosition(kFarAway + Vector2{x += 2, 0});
    return true;
  }
};

class AiShotLine : public ::testing::TestWithParam<LineCase> {
 protected:
  void SetUp() override { control::SetAutoplay(true); }
  void TearDown() override { control::SetAutoplay(false); }
  ShotLineBattle s;
};

TEST_P(AiShotLine, AttackHurtsATargetRightAhead) {
  const LineCase& c = GetParam();
  ASSERT_TRUE(s.Start(c.aircraft, c.sub, c.distance));
  const float life = s.e->life;
  bool hurt = s.b.Until([&] { return !s.Hold() || s.e->life < life; }, kWithin);
  EXPECT_TRUE(hurt) << c.what << ": the target kept all its " << life << " life; craft heading "
                    << s.p->transform().rotation() << ", state " << static_cast<int>(s.p->enemyAction);
}

// A spent slot has nothing to aim: the craft goes on to its other slot at once rather than
// turning the spent one's line onto the target first.
TEST(AiShotLineSpent, ASpentSlotIsNotAimed) {
  control::SetAutoplay(true);
  ShotLineBattle s;
  ASSERT_TRUE(s.Start(4, false, 2.0f, 90));  // the target off its left side, on no line
  s.p->prWeapon.shotCount = s.p->prWeapon.oneShot;
  s.Hold();
  s.b.Frames(3);
  EXPECT_EQ(s.p->attackPattern, 2) << "still on the spent primary slot";
  control::SetAutoplay(false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AiShotLine,
    ::testing::Values(
        // Four shots at 45, 135, 225 and 315 degrees from the nose.
        LineCase{"diagonals at point blank", "DiagonalsPointBlank", 4, false, 0.75f},
        LineCase{"diagonals from further off", "DiagonalsFurtherOff", 4, false, 2.0f},
        // Two shots at +-30 and one straight behind.
        LineCase{"back and sides from further off", "BackAndSidesFurtherOff", 3, false, 2.0f},
        // Straight ahead: the nose already is the line.
        LineCase{"single shot ahead", "SingleShotAhead", 0, false, 1.5f}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace halvion::testing

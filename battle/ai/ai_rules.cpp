/*
 * Turns a unit's measured values into answers: a stance, whether to attack or give up an approach,
 * a push vector, or the shot line to aim along. Nothing is kept between calls; counters such as
 * enemyCount belong to the caller.
 */
#include "battle/ai/ai_rules.h"

#include <cmath>

#include "battle/weapons/fire_rules.h"

namespace halvion::ai {

DefAction StanceOfDraw(int r) {
  if (r == 1) return DefAction::Kaihi;
  if (r == 0) return DefAction::Guard;
  return DefAction::None;
}

bool ShouldAttack(const AttackCheck& c) {
  if (c.cpu == Cpu::Kamikaze) return c.gap < 0.5f;
  if (!c.inFlag) return false;
  // With turnSpeed 8 the aim is settled strictly between -7 and 7; a turnSpeed of 1 or less leaves
  // no such range.
  bool settled = 1 - c.turnSpeed < c.rot && c.rot < c.turnSpeed - 1;
  if (!settled) return false;
  return c.enemyCount > 250 || c.gap < 0.5f || Turret(c.shape) || c.ap <= 199;
}

bool FindStuck(Shape shape, int enemyCount, float moved) {
  if (enemyCount < 151) return false;
  return (!Turret(shape) && moved < 0.01f) || enemyCount >= 401;
}

Vector2 Toward(Vector2 d, float force) {
  float len = d.magnitude();
  if (len <= 0.00001f) return {0, 0};
  return d / len * force;
}

Vector2 MovePush(Vector2 m, float force) {
  float len = m.magnitude();
  if (len > 1) m = m / len;
  return m * force;
}

namespace {
// a - b folded into -180 ... 180.
float Turn(float a, float b) { return std::remainder(a - b, 360.0f); }
}  // namespace

float ShotLineOffset(int waza, float freeShot, float heading, float bearing) {
  constexpr float kProbe = 10;  // a line that turns with the craft moves by this much
  std::vector<weapons::Launch> at0 = weapons::PatternLaunches(waza, 0, 0, freeShot);
  std::vector<weapons::Launch> atProbe = weapons::PatternLaunches(waza, kProbe, 0, freeShot);
  // A folded turn is at most 180, so 1000 lets the first usable line win.
  float best = 0, bestTurn = 1000;
  for (size_t i = 0; i < at0.size() && i < atProbe.size(); ++i) {
    float offset = at0[i].angle;
    // A line at 30 that moves to 40 under the probe is kept; one that stays at 30 is skipped.
    if (std::fabs(Turn(atProbe[i].angle, offset) - kProbe) > 0.01f) continue;
    float turn = std::fabs(Turn(bearing, heading + offset));
    if (turn < bestTurn) {
      bestTurn = turn;
      best = offset;
    }
  }
  // Folded to the short way round: 270 becomes -90.
  return std::remainder(best, 360.0f);
}

Vector2 ApproachPull(Vector3 position, Shape shape) {
  if (shape == Shape::Cannon) return {0, 0};
  return {position.x, position.y + 1};
}

}  // namespace halvion::ai

#include "battle/ai/ai_rules.h"

namespace halvion::ai {

DefAction StanceOfDraw(int r) {
  if (r == 1) return DefAction::Kaihi;
  if (r == 0) return DefAction::Guard;
  return DefAction::None;
}

bool ShouldAttack(const AttackCheck& c) {
  if (c.cpu == Cpu::Kamikaze) return c.gap < 0.5f;
  if (!c.inFlag) return false;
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

Vector2 ApproachPull(Vector3 position, Shape shape) {
  if (shape == Shape::Cannon) return {0, 0};
  return {position.x, position.y + 1};
}

}  // namespace halvion::ai

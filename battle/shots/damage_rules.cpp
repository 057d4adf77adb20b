#include "battle/shots/damage_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "state/class_tool_vectors.h"

namespace halvion::damage {

namespace {
constexpr float kBackAngle = 2.0943952f;  // 120 degrees in radians
constexpr int kGuardSound = 6;
constexpr int kEvadeFailedSound = 7;
}  // namespace

bool FromBehind(float heading, Vector2 knockback) {
  // The direction the blow came from is the reverse of its knockback.
  float from = ClassTool::GetArrow(Vector2{0, 0}, knockback);
  float d = ClassTool::Sabun(from, heading * ClassTool::kDegToRad);
  return std::abs(d) > kBackAngle;
}

Outcome ResolveHit(const Target& t, const DamegeInfo& hit, const std::function<int()>& evadeDraw) {
  Outcome o;
  o.barrier = t.barrier;
  if (t.barrier > 0) {
    o.barrier = t.barrier - 1;
    o.absorbed = true;
    return o;
  }
  int damege = std::max(0, hit.damege - t.Armor);
  o.acc = hit.acc / 22.0f;
  auto take = [&](int points) {
    o.damaged = true;
    o.lifeChange = -points;
    o.showNumber = true;
    // The running total saturates rather than wrapping.
    o.number =
        static_cast<int>(std::min<int64_t>(int64_t{t.damegePlus} + points, std::numeric_limits<int>::max()));
  };
  if (t.defAction == hit.defAction) {
    switch (t.defAction) {
      case DefAction::Guard: {
        // A rating must be positive; a broken template's 0 or less counts as 1 instead of
        // dividing by zero, and the result stays a whole number of points.
        double rating = t.bougyoRitu > 0 ? t.bougyoRitu : 1.0;
        int g = static_cast<int>(std::min<double>(damege * 100.0 / rating, std::numeric_limits<int>::max()));
        o.message = Message::Guard;
        take(g);
        o.sound = kGuardSound;
        return o;
      }
      case DefAction::Kaihi:
        if (t.kaihiRitu >= evadeDraw()) {
          o.message = Message::Evade;
          return o;
        }
        take(damege);
        o.sound = kEvadeFailedSound;
        return o;
      default:
        take(damege);  // no stance against no stance: no back-attack test
        return o;
    }
  }
  if (!t.backAttackShowing && t.mainBallExists && FromBehind(t.heading, hit.acc)) {
    damege = std::min(damege, std::numeric_limits<int>::max() / 3) * 3;
    o.backAttack = true;
    o.message = Message::BackAttack;
  }
  take(damege);
  return o;
}

LifeOutcome ApplyLifeChange(const LifeState& s, int change) {
  LifeOutcome o;
  o.life = s.life;
  if (s.life <= 0 || s.clearFlag || s.mutekiTime > 0) return o;
  o.applied = true;
  o.life = s.life + change;
  o.wake = s.enemyAction == EnemyAction::Stop;
  if (o.life > 0 && o.life < s.maxLife * s.hokakuRitu) {
    o.smoke = true;
    o.captureMark = s.enemySide && !s.hasCaptureObj;
  }
  o.dead = o.life <= 0;
  o.hitEffect = !o.dead;
  return o;
}

}  // namespace halvion::damage

// A unit touching and leaving other bodies: bounces, rams, capture by ramming, the deadly and
// the hard obstacles, and the AI's rebound re-targeting.
#include "battle/moves/move_rules.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "battle/units/spawn.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"
#include "platform/scene/collision.h"
#include "platform/scene/world.h"
#include "state/resources_data.h"
#include "ui/class_tool_sound.h"

namespace halvion {

void ball::HitEffectAt(Vector2 point) {
  ClassTool::Se(27);
  if (resourcesData* res = resourcesData::GetInstance())
    battle::Spawn(res->hitPrefab, {point.x, point.y, 0}, 0, 3);
}

void ball::ReboundRetarget() {
  oldPosition = transform().position();
  goPos = {Random::Range(-10.0f, 10.0f), Random::Range(-10.0f, 10.0f)};
  enemyAction = cpu == Cpu::Front ? EnemyAction::FrontMove : EnemyAction::Move;
  enemyCount = 0;
}

// The unit whose body was touched: the one on the touched object, else the one the touched
// collider's body belongs to (a boss's parts sit on the boss's body, so ramming one rams the
// boss).
ball* ball::UnitOfBody(const Collision2D& c) {
  GameObject* other = c.gameObject.get();
  if (ball* unit = other ? other->GetComponent<ball>() : nullptr) return unit;
  Rigidbody2D* body = c.rigidbody.get();
  return body ? body->GetComponent<ball>() : nullptr;
}

void ball::OnCollisionEnter2D(const Collision2D& c) {
  BattleHost* director = host();
  if ((director && director->Invincible()) || c.tag == "NoHit") return;
  Vector2 point = c.contactCount > 0 ? c.contacts[0].point : transform().position().xy();
  float speed = c.relativeVelocity.magnitude();
  if (c.tag == objectName[0] || c.tag == objectName[1]) {
    ball* unit = UnitOfBody(c);
    if (PlayerSide() && unit && unit->alive() && !unit->PlayerSide() && !unit->dedFlag &&
        unit->life < unit->CaptureThreshold())
      unit->Capture();
    bool hitEffect = resourcesData::GetInstance() && !resourcesData::GetInstance()->hitPrefab.empty();
    if (speed > 6 && hitEffect) HitEffectAt(point);
    return;
  }
  const std::string& name = c.name;
  if (name == "NoHit") return;
  if (name == "block1" || name == "block3") {
    HitEffectAt(point);
    if (enemyCount >= 7) ReboundRetarget();
  } else if (name == "block2") {
    if (PlayerSide())
      PlayerDed();
    else
      HitEffectAt(point);
  } else {
    if (enemyCount > 6) ReboundRetarget();
    if (speed >= 6) HitEffectAt(point);
  }
}

void ball::OnCollisionExit2D(const Collision2D& c) {
  if (c.tag == "NoHit" || (c.tag != objectName[0] && c.tag != objectName[1])) return;
  if (resourcesData* res = resourcesData::GetInstance())
    battle::Spawn(res->baundPrefab, transform().position(), 0, 1);
  if (PlayerSide()) ClassTool::Se(0);
  if (hitTime < 0) {
    if (TaiatariCount < moves::kRamWindow) {
      GameObject* other = c.gameObject.get();
      if (ball* unit = other ? other->GetComponent<ball>() : nullptr) {
        unit->Damege(nullptr, -100);
        Damege(nullptr, -30);
      }
    } else {
      Damege(nullptr, -1);
    }
  }
  hitTime = 0.4f;
}

}  // namespace halvion

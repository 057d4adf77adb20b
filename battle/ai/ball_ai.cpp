// The enemy AI of a unit: InputEnemy with its state steps, Esc and RandomMove. The decisions
// are the plain rules of ai_rules.h; this file gathers the values and applies the answers.
#include <algorithm>
#include <cmath>

#include "battle/ai/ai_rules.h"
#include "battle/ai/enemy_ai.h"
#include "battle/control/autoplay.h"
#include "battle/control/control_rules.h"
#include "battle/units/amy.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "battle/units/spawn.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d_kai.h"
#include "platform/random.h"
#include "platform/scene/time.h"
#include "platform/tween/tween.h"
#include "state/class_tool_vectors.h"
#include "state/resources_data.h"
#include "ui/sound_manager.h"

namespace halvion {

namespace {

int Cast(ball& u, Vector2 from, Vector2 to) { return Physics2DKai::LinecastNonAlloc(from, to, u.rh.data()); }

Vector2 Pos(const ball& u) { return u.transform().position().xy(); }

// The movement AP of one more frame.
void PayMove(ball& u) {
  int pay = control::ChargeMoveTime(u.moveTime, Time::deltaTime(), u.moveAp);
  if (pay != 0) u.UseAp(pay);
}

void Found(ball& u) {
  u.oldPosition = u.transform().position();
  u.enemyAction = EnemyAction::Find;
  u.enemyCount = 0;
}

void BossWarning(ball& u) {
  if (!u.boss || u.worningFlag) return;
  if (resourcesData* res = resourcesData::GetInstance())
    battle::Spawn(res->worningPrefab, u.transform().position());
  if (SoundManager* s = SoundManager::Instance()) {
    s->StopBGM();
    s->PlayBGM(1);
  }
  u.worningFlag = true;
}

void GoMove(ball& u) {
  u.RandomMove();
  u.oldPosition = u.transform().position();
  u.enemyAction = EnemyAction::Move;
  u.enemyCount = 0;
}

// A stuck approach: the push toward the point attackRange ahead can press the unit into a
// wall when its target is nearer than that, and the wall's friction then holds it from
// turning. It moves off first, to a goal in a free line from it, and looks for the target
// again only once that move ends; going straight back to Find would press it in again.
void BackOff(ball& u) {
  for (int i = 0; i < 10; ++i) {
    u.RandomMove();
    if (ai::ReachableGoal(Cast(u, Pos(u), u.goPos))) break;
  }
  u.oldPosition = u.transform().position();
  u.enemyAction = EnemyAction::Move;
  u.enemyCount = 0;
  u.escFlag = true;
}

float Aim(ball& u, baseUnit& target, float limit) {
  return ClassTool::Homing(target.transform(), u.transform(), limit);
}

void ChooseWeapon(ball& u, int n) {
  if (u.attackPattern != -1) return;
  int p = ai::ChoosePattern([n] { return Random::Range(0, n); }, u.oldAttackPattern);
  u.attackPattern = u.oldAttackPattern = p;
}

void FireByPattern(ball& u, int p) {
  switch (p) {
    case 0:
      u.SubWazaAction();
      break;
    case 1:
      u.PrWazaAction();
      break;
    case 2:
      u.sideWeapon.shotCount = 0;  // the side slot never runs dry
      u.SideWazaAction();
      break;
    case 3:
      u.NearWazaAction();
      break;
    default:
      break;
  }
}

// Pattern 1 of the sweeping types stops to aim at double rate and fires the primary slot.
void FireSweeping(ball& u, baseUnit& target) {
  if (u.attackPattern == 1) {
    u.rot = Aim(u, target, 2 * u.turnSpeed);
    u.acc = {0, 0};
    u.PrWazaAction();
  } else {
    FireByPattern(u, u.attackPattern);
  }
}

void MovePath(ball& u, std::vector<Vector3> points, float seconds, EaseType ease = kDefaultEase) {
  Tween::MoveAlongPath(u.gameObject(), std::move(points), {.time = seconds, .easetype = ease});
}

float TopOf(ball& u) {
  BattleHost* d = u.host();
  return d ? d->WorldBound().y : u.transform().position().y;
}

void DoragonPath(ball& u) {
  float T = TopOf(u);
  int k = Random::Range(0, 5);
  if (k <= 1) {
    float s = k == 0 ? 3.0f : -3.0f;
    MovePath(u, {{0, T - 1, 0}, {-s, T - 2, 0}, {-s, T - 9, 0}, {s, T - 9, 0}, {s, T - 2, 0}, {0, T - 1, 0}},
             25);
  } else if (k <= 3) {
    float v = k == 2 ? 4.0f : -4.0f;
    MovePath(u, {{0, T - 1, 0}, {v, T + 1, 0}, {v, T - 3, 0}, {v, T - 1, 0}, {0, T - 1, 0}}, 35);
  } else {
    MovePath(u, {{0, T - 1, 0}, {-4, T + 2, 0}, {4, T - 2, 0}, {-4, T - 2, 0}, {0, T - 1, 0}}, 25);
  }
}

void TotugekiPath(ball& u) {
  float T = TopOf(u);
  int k = Random::Range(0, 4);
  if (k <= 1) {
    float s = k == 0 ? -4.0f : 4.0f;
    MovePath(u, {{0, T - 1, 0}, {0.75f * s, T - 2, 0}, {s, T - 2, 0}, {0, T - 1, 0}}, 20);
  } else if (k == 2) {
    MovePath(u, {{0, T - 1, 0}, {0, T + 1, 0}, {0, T - 9, 0}, {0, T, 0}, {0, T - 1, 0}}, 25);
  } else {
    MovePath(u, {{0, T - 1, 0}, {-4, T + 2, 0}, {4, T - 2, 0}, {-4, T - 2, 0}, {0, T - 1, 0}}, 25);
  }
}

bool SelfPlayCraft(const ball& u);

// Self-play's spots near a hidden target lie within this share of RandomMove's reach of it.
constexpr float kNearTarget = 0.5f;

// Up to `tries` random goals round the unit; the first it can reach in a line and from which
// the target's line is free starts a Move there. Self-play also tries twice as many goals near
// the target, as a player hunting a hidden enemy would (goals round the unit alone may never see
// into the corner the target sits in), and takes only goals whose line meets nothing but the
// target.
bool SeekApproach(ball& u, Vector2 tp, int tries) {
  bool self = SelfPlayCraft(u);
  int all = self ? 3 * tries : tries;
  for (int i = 0; i < all; ++i) {
    u.RandomMove();
    if (i >= tries) u.goPos = tp + (u.goPos - Pos(u)) * kNearTarget;
    int toGoal = Cast(u, Pos(u), u.goPos), goalToTarget = Cast(u, u.goPos, tp);
    if (self ? ai::ClearApproachSpot(toGoal, goalToTarget) : ai::ApproachSpot(toGoal, goalToTarget)) {
      u.oldPosition = u.transform().position();
      u.enemyAction = EnemyAction::Move;
      u.enemyCount = 0;
      return true;
    }
  }
  return false;
}

void StopStep(ball& u, baseUnit& target, float force) {
  Transform& t = u.transform();
  switch (u.cpu) {
    case Cpu::Kamikaze:
      u.enemyAction = EnemyAction::Find;
      u.enemyCount = 0;
      return;
    case Cpu::Down:
      u.acc.y -= force;
      t.SetRotation(180);
      u.PrWazaAction();
      return;
    case Cpu::Front:
      u.RandomMove();
      u.enemyAction = EnemyAction::FrontMove;
      return;
    case Cpu::Fall:
      u.goPos = {t.position().x, t.position().y - 130};
      u.enemyAction = EnemyAction::FrontMove;
      return;
    case Cpu::Doragon:
      u.RandomMove();
      u.enemyAction = EnemyAction::Doragon;
      return;
    case Cpu::Ziguzagu: {
      float T = TopOf(u);
      MovePath(u, {{4, T - 1, 0}, {-4, T - 2, 0}, {4, T - 3, 0}, {-8, T - 4, 0}}, 8, EaseType::easeOutSine);
      u.enemyAction = EnemyAction::Ziguzagu;
      return;
    }
    case Cpu::Totugeki:
      u.RandomMove();
      u.enemyAction = EnemyAction::Totugeki;
      return;
    case Cpu::Worker:
      u.enemyAction = EnemyAction::Worker;
      return;
    case Cpu::Atom:
      u.enemyAction = EnemyAction::Atom;
      return;
    case Cpu::Guardian:
      u.enemyAction = EnemyAction::Guardian;
      return;
    case Cpu::Meteo: {
      u.enemyAction = EnemyAction::Zonbi;
      float heading = 180.0f + static_cast<float>(Random::Range(-30, 30));
      t.SetRotation(heading);
      u.acc = ClassTool::AddArrow(heading, force * 50);
      return;
    }
    default:
      break;
  }
  // Scanning on the spot until the target is in a free line.
  int hits = Cast(u, Pos(u), target.transform().position().xy());
  PayMove(u);
  u.rot = u.turnSpeed;
  if (ai::FreeLine(hits)) {
    u.oldPosition = t.position();
    if (u.cpu == Cpu::Esc) {
      u.Esc();
    } else {
      BossWarning(u);
      u.enemyAction = EnemyAction::Find;
    }
    u.enemyCount = 0;
  }
  u.acc = {0, 0};
  if (u.enemyCount < 7) return;
  // Self-play heads for a spot that sees its target before it wanders at random.
  if (!SelfPlayCraft(u) || !SeekApproach(u, target.transform().position().xy(), 10)) GoMove(u);
}

void FindStep(ball& u, baseUnit& target, float force) {
  Transform& t = u.transform();
  u.rot = Aim(u, target, u.turnSpeed);
  Vector3 ahead = t.position() + ClassTool::AddArrow3d(t.rotation(), u.attackRange);
  Vector2 D = (target.transform().position() - ahead).xy();
  ai::AttackCheck check{.cpu = u.cpu,
                        .shape = u.shape,
                        .inFlag = u.inFlag,
                        .rot = u.rot,
                        .turnSpeed = u.turnSpeed,
                        .enemyCount = u.enemyCount,
                        .gap = D.magnitude(),
                        .ap = u.Ap};
  if (ai::ShouldAttack(check)) {
    u.enemyAction = EnemyAction::Attack;
    u.enemyCount = 0;
  }
  if (ai::FindStuck(u.shape, u.enemyCount, ClassTool::GetLength(t.position(), u.oldPosition))) {
    BackOff(u);
    return;
  }
  u.acc += ai::Toward(D, force);
}

// Self-play's own craft is played as a player would: once the chosen slot is spent it fires
// the other one too before it turns away. Patterns 2 and 3 stand for the sub and the primary
// slot fired second.
bool SelfPlayCraft(const ball& u) { return u.PlayerSide() && control::Autoplay(); }

// Self-play turns the slot's nearest shot line onto the target before it fires, as a player
// flying a craft whose shots leave across or behind its nose would; the AI fires where it
// faces. True while it is still turning (for at most kLineUpSteps of the attack).
constexpr int kLineUpSteps = 150;
bool LineUp(ball& u, baseUnit& target, bool sub) {
  const weapon& slot = sub ? u.subWeapon : u.prWeapon;
  if (!SelfPlayCraft(u) || slot.shotCount >= slot.oneShot) return false;  // a spent slot is not aimed
  float heading = u.transform().rotation();
  float bearing =
      ClassTool::GetArrow(target.transform().position(), u.transform().position()) * ClassTool::kRadToDeg;
  float offset = ai::ShotLineOffset(sub ? u.subWaza : u.prWaza, u.freeShot, heading, bearing);
  float error = ClassTool::Sabun((heading + offset) * ClassTool::kDegToRad, bearing * ClassTool::kDegToRad) *
                ClassTool::kRadToDeg;
  u.rot = std::clamp(error, -u.turnSpeed, u.turnSpeed);
  return std::fabs(error) > ai::kShotLineTolerance && u.enemyCount < kLineUpSteps;
}

void AttackStep(ball& u, baseUnit& target) {
  if (u.attackPattern == -1) u.attackPattern = Random::Range(0, 2);
  bool sub = u.attackPattern % 2 == 0;
  if (LineUp(u, target, sub)) return;
  int fired = sub ? u.SubWazaAction() : u.PrWazaAction();
  if (fired == 0 && SelfPlayCraft(u) && u.attackPattern < 2)
    u.attackPattern = sub ? 3 : 2;
  else if (fired == 0)
    u.Esc();
  if (u.enemyCount >= 61) {
    u.enemyAction = EnemyAction::Scan;
    u.enemyCount = 0;
  }
}

void ScanStep(ball& u, baseUnit& target, float force) {
  Vector2 tp = target.transform().position().xy();
  int hits = Cast(u, Pos(u), tp);
  PayMove(u);
  u.rot = u.turnSpeed;
  if (ai::FreeLine(hits)) {
    BossWarning(u);
    Found(u);
  } else {
    SeekApproach(u, tp, 10);
  }
  u.acc = ClassTool::AddArrow(u.transform().rotation(), force);
  if (u.enemyCount >= 7) GoMove(u);
}

// The craft's round body's radius in world units (none without a round collider).
float BodyRadius(ball& u) {
  auto* c = u.gameObject().GetComponent<CircleCollider2D>();
  if (!c) return 0;
  Vector3 s = u.transform().lossyScale();
  return c->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
}

// Where the flank lines run, as a share of the body's radius.
constexpr float kFlank = 0.9f;

// Something other than a craft lies within `reach` ahead of the craft's body: a wall, an
// obstacle or a boss's part (fixed to the boss's body, it holds a craft pushing on it as a
// wall does, and the craft, aiming at the boss behind it, pushed on it for good). Cast along its centre and
// along both its flanks, since a crate's corner the centre line passes by still catches the body and holds it
// as a wall would. The flank lines start a little inside the body's edge, so a wall the craft slides along
// beside it does not count.
bool WallAhead(ball& u, float reach) {
  float rotation = u.transform().rotation();
  Vector2 forward = ClassTool::AddArrow(rotation, reach);
  Vector2 side = ClassTool::AddArrow(rotation + 90, kFlank * BodyRadius(u));
  for (Vector2 from : {Pos(u), Pos(u) + side, Pos(u) - side}) {
    int hits = Cast(u, from, from + forward);
    for (int i = 0; i < hits && i < static_cast<int>(u.rh.size()); ++i) {
      GameObject* o = u.rh[static_cast<size_t>(i)].gameObject.get();
      if (o && o != &u.gameObject() && !o->GetComponent<ball>()) return true;
    }
  }
  return false;
}

// How far ahead a fighter looks for a wall before thrusting.
constexpr float kWallLook = 0.8f;

void MoveStep(ball& u, baseUnit& target, float force) {
  Transform& t = u.transform();
  Vector2 M = u.shape == Shape::Fighter ? ClassTool::AddArrow(t.rotation(), 1) : u.goPos - Pos(u);
  // A fighter flies where it faces; with a wall right ahead that push only presses it into the
  // wall, whose friction then holds it from turning, so it turns first: away from its aim, as
  // the target may lie straight behind the wall and aiming would keep it facing the wall.
  bool held = u.shape == Shape::Fighter && WallAhead(u, kWallLook);
  if (ai::MoveDone(u.enemyCount, M.magnitude())) {
    u.enemyAction = EnemyAction::Stop;
    u.enemyCount = 0;
    u.escFlag = false;
  } else if (ai::MoveStuck(u.enemyCount, ClassTool::GetLength(t.position(), u.oldPosition))) {
    u.RandomMove();
    u.oldPosition = t.position();
    u.enemyAction = u.cpu == Cpu::Front ? EnemyAction::FrontMove : EnemyAction::Move;
    u.enemyCount = 0;
  }
  if (u.cpu != Cpu::Esc && !u.escFlag && ai::FreeLine(Cast(u, Pos(u), target.transform().position().xy())))
    Found(u);
  u.rot = held ? u.turnSpeed : Aim(u, target, u.turnSpeed);
  if (!held) u.acc += ai::MovePush(M, force);
}

void FrontMoveStep(ball& u, baseUnit& target, float force) {
  // A cannon pushing forward holds the stage's scroll back.
  if (BattleHost* d = u.shape == Shape::Cannon ? u.host() : nullptr)
    d->SetScrollSpeed(d->ScrollSpeed() - d->ScrollSpeed() / 20);
  Vector2 M = u.goPos - Pos(u);
  if (ai::MoveDone(u.enemyCount, M.magnitude())) {
    u.RandomMove();
    u.enemyCount = 0;
    u.enemyAction = EnemyAction::FrontMove;
    u.attackPattern = -1;
  }
  u.acc += ai::Toward(M, force);
  u.rot = Aim(u, target, u.turnSpeed);
  ChooseWeapon(u, 4);
  FireSweeping(u, target);
}

void PullIn(ball& u, float force) {
  if (u.escTime < 2) u.acc += ai::Toward(ai::ApproachPull(u.transform().position(), u.shape), force);
}

void DoragonStep(ball& u, baseUnit& target, float force) {
  PullIn(u, force);
  if (u.enemyCount >= 251) {
    u.RandomMove();
    u.enemyCount = 0;
    u.attackPattern = -1;
    DoragonPath(u);
  }
  u.rot = 5 * Aim(u, target, u.turnSpeed);
  ChooseWeapon(u, 4);
  FireByPattern(u, u.attackPattern);
}

void ZiguzaguStep(ball& u, baseUnit& target) {
  u.rot = 2 * Aim(u, target, u.turnSpeed);
  ChooseWeapon(u, 2);
  FireSweeping(u, target);
}

void TotugekiStep(ball& u, baseUnit& target, float force) {
  PullIn(u, force);
  if (u.enemyCount >= 251) {
    u.RandomMove();
    u.enemyCount = 0;
    u.attackPattern = -1;
    TotugekiPath(u);
  }
  u.rot = Aim(u, target, u.turnSpeed);
  ChooseWeapon(u, 4);
  FireByPattern(u, u.attackPattern);
}

void WorkerStep(ball& u, float force) {
  Transform& t = u.transform();
  if (u.workerTime <= 0) {
    u.tgtBlock = nullptr;
    u.workerTime = u.amy ? static_cast<float>(u.amy->CoinGet) : 0.0f;
    if (BattleHost* d = u.host()) {
      float best = 30;
      for (const Ref<GameObject>& o : d->Meteors()) {
        GameObject* block = o.get();
        if (!block) continue;
        float len = ClassTool::GetLength(t.position(), block->transform().position());
        if (len < best) {
          best = len;
          u.tgtBlock = block;
        }
      }
    }
  }
  if (GameObject* block = u.tgtBlock.get()) {
    u.rot = ClassTool::Homing(block->transform(), t, u.turnSpeed);
    u.acc += ClassTool::AddArrow(t.rotation(), 1) * force;
  }
}

}  // namespace

void ai::WingmanTarget(ball& craft) {
  BattleHost* d = craft.host();
  if (!d) return;
  Transform& t = craft.transform();
  Vector3 ahead = t.position() + ClassTool::AddArrow3d(t.rotation(), kWingmanAhead);
  for (const Ref<baseUnit>& ref : d->Roster()) {
    baseUnit* other = ref.get();
    // Crafts only: a boss part is never a target of its own.
    if (other && other->Type != 0 && dynamic_cast<ball*>(other) &&
        ClassTool::GetLength(ahead, other->transform().position()) < kWingmanReach) {
      craft.tgtBall = other;
      return;
    }
  }
}

void ai::InputEnemy(ball& craft, float force) {
  // Only on the unit's own turn, once its start delay has run out.
  BattleHost* d = craft.host();
  if (!d || d->ActingSlot() != craft.No || craft.wait >= 0) return;
  PayMove(craft);
  if (craft.Ap <= 0) return;
  // Only an enemy can be captured; self-play's own side fights on however weak it is (a
  // player's craft left idle below the threshold would only wait for the enemies to finish it).
  if (!SelfPlayCraft(craft) && ai::Capturable(craft.life, craft.maxLife, craft.hokakuRitu)) {
    craft.UseAp(-ai::kCapturableAp);
    return;
  }
  if (!craft.defFlag) {
    craft.defFlag = true;
    DefAction stance = ai::StanceOfDraw(Random::Range(0, 4));
    if (stance != DefAction::None) {
      craft.defAction = stance;
      if (!craft.UseAp(-ai::kStanceAp)) return;
    }
  }
  baseUnit* target = craft.tgtBall.get();
  if (!target) {
    // Circling forward in search of a target; with a wall right ahead that push would hold it
    // against the wall, unable to turn, for good, so it turns on the spot first.
    PayMove(craft);
    craft.rot = -craft.turnSpeed;
    if (!WallAhead(craft, kWallLook))
      craft.acc += ClassTool::AddArrow(craft.transform().rotation(), 1) * force * 0.5f;
    return;
  }
  switch (craft.enemyAction) {
    case EnemyAction::Stop:
      StopStep(craft, *target, force);
      break;
    case EnemyAction::Find:
      FindStep(craft, *target, force);
      break;
    case EnemyAction::Attack:
      AttackStep(craft, *target);
      break;
    case EnemyAction::Scan:
      ScanStep(craft, *target, force);
      break;
    case EnemyAction::Move:
      MoveStep(craft, *target, force);
      break;
    case EnemyAction::Esc:
      craft.acc -= ai::Toward((target->transform().position() - craft.transform().position()).xy(), force);
      break;
    case EnemyAction::FrontMove:
      FrontMoveStep(craft, *target, force);
      break;
    case EnemyAction::Doragon:
      DoragonStep(craft, *target, force);
      break;
    case EnemyAction::Ziguzagu:
      ZiguzaguStep(craft, *target);
      break;
    case EnemyAction::Totugeki:
      TotugekiStep(craft, *target, force);
      break;
    case EnemyAction::Worker:
      WorkerStep(craft, force);
      break;
    default:
      break;  // Zonbi, Yokoawase, Mine, Atom, Guardian, Kotei have no step
  }
}

void ai::RandomMove(ball& craft) {
  craft.goPos = Pos(craft) + Vector2{Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f)};
}

void ai::Esc(ball& craft) {
  craft.enemyCount = 0;
  craft.escFlag = true;
  craft.enemyAction = craft.cpu == Cpu::Front ? EnemyAction::FrontMove : EnemyAction::Move;
  baseUnit* target = craft.tgtBall.get();
  for (int i = 0; i < 10; ++i) {
    craft.RandomMove();
    if (!target) continue;
    if (ai::HidingSpot(Cast(craft, Pos(craft), craft.goPos),
                       Cast(craft, craft.goPos, target->transform().position().xy())))
      break;
  }
}

}  // namespace halvion

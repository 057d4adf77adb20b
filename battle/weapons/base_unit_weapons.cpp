// The base set of firing patterns every unit and boss part shares, and the timed weapon
// routines started by name.
#include "battle/hud/gauge.h"
#include "battle/shots/common_shot.h"
#include "battle/units/ball.h"
#include "battle/units/base_unit.h"
#include "battle/units/battle_host.h"
#include "battle/weapons/fire_rules.h"
#include "battle/weapons/shot_template.h"
#include "platform/random.h"
#include "platform/scene/world.h"
#include "state/class_tool_vectors.h"
#include "state/resources_data.h"
#include "ui/class_tool_sound.h"

namespace halvion {

using namespace weapons;

namespace {
constexpr int kChargeSound = 11;

float Heading(const baseUnit& u) { return u.transform().rotation(); }

int LevelOf(baseUnit& u) {
  BattleHost* h = u.host();
  return h ? h->Level() : 0;
}

void PlayFired(const commonShot* last) {
  if (last && last->playSE != -1) ClassTool::Se(last->playSE);
}
}  // namespace

commonShot* baseUnit::NewShot(const TemplateRef& bullet, Vector3 at, float heading) {
  if (bullet.empty()) return nullptr;
  World& w = world();
  GameObject* o = w.Instantiate(bullet.name, at, heading);
  if (!o) return nullptr;
  auto* shot = o->GetComponent<commonShot>();
  if (!shot) {
    w.Destroy(o);
    return nullptr;
  }
  shot->parent = this;
  shot->type = Type;
  return shot;
}

void baseUnit::TakeShotTiming(const commonShot& shot) {
  oneShot = shot.oneShot;
  interval = shot.rapid;
  startReloadTime = shot.reloadTime;
}

commonShot* baseUnit::LaunchShot(const TemplateRef& bullet, float angle, float heading) {
  Vector3 at = transform().position() + ClassTool::AddArrow3d(angle, bodySize);
  commonShot* shot = NewShot(bullet, at, heading);
  if (!shot) return nullptr;
  shot->acc = ClassTool::AddArrow(angle, shot->speed + speedLevel);
  shot->damege = ScaledDamege(shot->damege, damegeLevel);
  shot->rapid = ScaledRapid(shot->rapid, rapidLevel);
  TakeShotTiming(*shot);
  return shot;
}

namespace {
void Volley(baseUnit& u, const TemplateRef& bullet, int waza, float spread = 0) {
  commonShot* last = nullptr;
  for (const Launch& l : PatternLaunches(waza, Heading(u), spread, u.freeShot))
    if (commonShot* s = u.LaunchShot(bullet, l.angle, l.heading)) last = s;
  PlayFired(last);
}
}  // namespace

void baseUnit::CommonWazaAction(int waza, const TemplateRef& bullet) {
  switch (waza) {
    case kStop:
      StopAction(bullet);
      break;
    case kLaser:
      LaserAction(bullet);
      break;
    case kPower:
      PowerAction(bullet);
      break;
    case kFiveWay:
      FiveWayAction(bullet);
      break;
    case kThreeWay:
      ThreeWayAction(bullet);
      break;
    case kDanmaku:
      DanmakuAction(bullet);
      break;
    case kDanmaku2:
      DanmakuAction2(bullet);
      break;
    case kDanmaku3:
      DanmakuAction3(bullet);
      break;
    case kDanmaku4:
      DanmakuAction4(bullet);
      break;
    case kRaund:
      RaundAction(bullet);
      break;
    case kBack:
      BackAction(bullet);
      break;
    case kFree:
      FreeAction(bullet);
      break;
    case kTwin:
      TwinAction(bullet);
      break;
    default:
      break;  // no pattern of the base set
  }
}

void baseUnit::StopAction(const TemplateRef& bullet) {
  const commonShot* t = ShotTemplate(world(), bullet);
  float bure = t ? t->bure : 0;
  Volley(*this, bullet, kStop, Random::Range(-bure, bure));
}
void baseUnit::LaserAction(const TemplateRef& bullet) { Volley(*this, bullet, kLaser); }
void baseUnit::FiveWayAction(const TemplateRef& bullet) { Volley(*this, bullet, kFiveWay); }
void baseUnit::ThreeWayAction(const TemplateRef& bullet) { Volley(*this, bullet, kThreeWay); }
void baseUnit::RaundAction(const TemplateRef& bullet) { Volley(*this, bullet, kRaund); }
void baseUnit::BackAction(const TemplateRef& bullet) { Volley(*this, bullet, kBack); }
void baseUnit::FreeAction(const TemplateRef& bullet) { Volley(*this, bullet, kFree); }
void baseUnit::TwinAction(const TemplateRef& bullet) { Volley(*this, bullet, kTwin); }

// ---------------------------------------------------------------- charged bomb

void baseUnit::PowerAction(const TemplateRef& bullet) {
  oneShot = 1;
  startReloadTime = 10;
  if (Type != 0) {
    CallPowerAction(bullet, 1);
  } else if (resourcesData* r = resourcesData::GetInstance(); r && !r->gaugePrefab.empty()) {
    if (GameObject* g = world().Instantiate(r->gaugePrefab.name, {0, 0, 0}, 0))
      if (auto* charge = g->GetComponent<gauge>()) charge->SetAction(this, bullet);
  }
  ClassTool::Se(kChargeSound);
}

void baseUnit::CallPowerAction(const TemplateRef& bullet, float time) {
  commonShot* shot = NewShot(bullet, transform().position(), 0);
  if (!shot) return;
  float h = Heading(*this);
  shot->acc = ClassTool::AddArrow(h, shot->speed + 0.1f);
  shot->damege = ScaledDamege(shot->damege, damegeLevel);
  shot->rapid = ScaledRapid(shot->rapid, rapidLevel);
  shot->FallTime(time);
  shot->transform().SetRotation(h);
  ClassTool::Se(kChargeSound);
  TakeShotTiming(*shot);
}

// ---------------------------------------------------------------- aimed triple, missiles

void baseUnit::TagetAction(const TemplateRef& bullet, Vector2 pos) {
  Vector3 here = transform().position();
  commonShot* last = nullptr;
  for (int i = 0; i < 3; ++i) {
    float h = Heading(*this);
    commonShot* shot = NewShot(bullet, here + ClassTool::AddArrow3d(h, bodySize), h);
    if (!shot) continue;
    // Three shots from a fan of points around the nose, all converging on `pos`.
    Vector2 from = (here + ClassTool::AddArrow3d(h + 91.0f * i - 91, bodySize)).xy();
    Vector2 d = pos - from;
    float len = d.magnitude();
    shot->acc = len < 0.00001f ? Vector2{} : d / len * shot->speed;
    shot->transform().SetRotation(ClassTool::GetArrow(shot->acc, Vector2{}) * ClassTool::kRadToDeg);
    shot->damege = ScaledDamege(shot->damege, damegeLevel);
    shot->rapid = ScaledRapid(shot->rapid, rapidLevel);
    TakeShotTiming(*shot);
    last = shot;
  }
  PlayFired(last);
}

void baseUnit::MMisailAction(const TemplateRef& bullet) {
  float c = Heading(*this) + 180 + Random::Range(-30, 31);  // they leave backwards and turn in
  commonShot* last = nullptr;
  for (const Ref<baseUnit>& target : mLockon) {
    baseUnit* t = target.get();
    if (!t || !t->alive()) continue;
    if (commonShot* shot = LaunchShot(bullet, c, c)) {
      shot->lockon = t;
      last = shot;
    }
    c += 30;
  }
  PlayFired(last);
}

// ---------------------------------------------------------------- bullet storms and the burst

namespace {
void StartStorm(baseUnit& u, const TemplateRef& bullet, std::string_view routine) {
  u.StartWeaponRoutine(routine, bullet, 1);
  if (const commonShot* t = ShotTemplate(u.world(), bullet)) {
    u.TakeShotTiming(*t);  // unscaled
    PlayFired(t);
  }
}
}  // namespace

void baseUnit::DanmakuAction(const TemplateRef& bullet) { StartStorm(*this, bullet, "DanmakuOver"); }
void baseUnit::DanmakuAction2(const TemplateRef& bullet) { StartStorm(*this, bullet, "DanmakuOver2"); }
void baseUnit::DanmakuAction3(const TemplateRef& bullet) { StartStorm(*this, bullet, "DanmakuOver3"); }
void baseUnit::DanmakuAction4(const TemplateRef& bullet) { StartStorm(*this, bullet, "DanmakuOver4"); }

bool baseUnit::StartWeaponRoutine(std::string_view name, const TemplateRef& bullet, int n) {
  if (name == "DanmakuOver") {
    StartCoroutine(DanmakuOver(bullet, n));
  } else if (name == "DanmakuOver2") {
    StartCoroutine(DanmakuOver2(bullet, n));
  } else if (name == "DanmakuOver3") {
    StartCoroutine(DanmakuOver3(bullet, n));
  } else if (name == "DanmakuOver4") {
    StartCoroutine(DanmakuOver4(bullet, n));
  } else if (name == "FinshOver") {
    StartCoroutine(FinshOver(bullet, n));
  } else {
    return false;
  }
  return true;
}

namespace {
// One storm on a unit: rounds of shots, damage and rapid as the template has them.
Routine Storm(baseUnit& u, TemplateRef bullet, int routine) {
  const int level = LevelOf(u);
  const StormPlan plan = StormRounds(routine, level);
  const commonShot* t = ShotTemplate(u.world(), bullet);
  const float speed = t ? t->speed : 0;
  const float startH = Heading(u);
  auto randomAngle = [] { return Random::Range(0, 360); };
  for (int i = 0; i < plan.rounds; ++i) {
    Vector3 here = u.transform().position();
    for (const StormShot& s :
         StormRound(routine, i, Heading(u), startH, u.bodySize, speed, level, u.speedLevel, randomAngle)) {
      commonShot* shot =
          u.NewShot(bullet, here + ClassTool::AddArrow3d(s.spawnAngle, s.spawnDistance), s.heading);
      if (!shot) continue;
      shot->acc = ClassTool::AddArrow(s.launchAngle, s.force);
      u.TakeShotTiming(*shot);
    }
    co_await Wait{plan.wait};
  }
}
}  // namespace

Routine baseUnit::DanmakuOver(TemplateRef bullet, int n) { return Storm(*this, std::move(bullet), 1); }
Routine baseUnit::DanmakuOver2(TemplateRef bullet, int n) { return Storm(*this, std::move(bullet), 2); }
Routine baseUnit::DanmakuOver3(TemplateRef bullet, int n) { return Storm(*this, std::move(bullet), 3); }
Routine baseUnit::DanmakuOver4(TemplateRef bullet, int n) { return Storm(*this, std::move(bullet), 4); }

Routine baseUnit::FinshOver(TemplateRef bullet, int n) {
  const BurstPlan plan = BurstRounds(n);
  const commonShot* t = ShotTemplate(world(), bullet);
  const float spread = (t ? t->bure : 0) * BurstSpreadFactor(plan);
  for (int k = 0; k < plan.shots; ++k) {
    float h = Heading(*this);
    Vector3 at = transform().position() + ClassTool::AddArrow3d(h, BurstSpawnDistance(plan, finshCount));
    if (commonShot* shot = NewShot(bullet, at, h)) {
      shot->acc = ClassTool::AddArrow(h + Random::Range(-spread, spread), shot->speed);
      PlayFired(shot);
      TakeShotTiming(*shot);
    }
    if (finshCount > 0) --finshCount;
    co_await Wait{plan.wait};
  }
  if (auto* self = dynamic_cast<ball*>(this))
    if (GameObject* burst = self->megaB.get()) burst->SetActive(false);
}

}  // namespace halvion

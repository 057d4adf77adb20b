// The base set of firing patterns every unit and boss part shares, and the timed weapon
// routines started by name.
#include "battle/hud/gauge.h"
#include "battle/shots/common_shot.h"
#include "battle/units/ball.h"
#include "battle/units/base_unit.h"
#include "battle/units/battle_host.h"
#include "battle/weapons/fire_rules.h"
#include "battle/weapons/shot_template.h"
#include "battle/weapons/unit_weapons.h"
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

// Without a battle the storms are planned for level 0.
int LevelOf(baseUnit& u) {
  BattleHost* h = u.host();
  return h ? h->Level() : 0;
}

// A volley passes only its last shot, so it sounds once however many shots it has. Null, when
// nothing was launched, and a `playSE` of -1 are silent.
void PlayFired(const commonShot* last) {
  if (last && last->playSE != -1) ClassTool::Se(last->playSE);
}
}  // namespace

commonShot* weapons::NewShot(baseUnit& craft, const TemplateRef& bullet, Vector3 at, float heading) {
  if (bullet.empty()) return nullptr;
  World& w = craft.world();
  GameObject* o = w.Instantiate(bullet.name, at, heading);
  if (!o) return nullptr;
  auto* shot = o->GetComponent<commonShot>();
  if (!shot) {
    // A template without a shot component would leave a stray object in the scene, so the copy is
    // removed again.
    w.Destroy(o);
    return nullptr;
  }
  // Parent and side are set here, so every pattern that goes through `NewShot` gets them without
  // further steps.
  shot->parent = &craft;
  shot->type = craft.Type;
  return shot;
}

void weapons::TakeShotTiming(baseUnit& craft, const commonShot& shot) {
  craft.oneShot = shot.oneShot;
  craft.interval = shot.rapid;
  craft.startReloadTime = shot.reloadTime;
}

// `angle` decides both where the shot appears around the craft and which way it flies; `heading`
// only turns the copy, so the two may differ.
commonShot* weapons::LaunchShot(baseUnit& craft, const TemplateRef& bullet, float angle, float heading) {
  Vector3 at = craft.transform().position() + ClassTool::AddArrow3d(angle, craft.bodySize);
  commonShot* shot = craft.NewShot(bullet, at, heading);
  if (!shot) return nullptr;
  // Speed, damage and rapid are changed on the copy, never on the template, so upgrades do not add
  // up from one shot to the next.
  shot->acc = ClassTool::AddArrow(angle, shot->speed + craft.speedLevel);
  shot->damege = ScaledDamege(shot->damege, craft.damegeLevel);
  shot->rapid = ScaledRapid(shot->rapid, craft.rapidLevel);
  // Comes after the scaling, so the unit's interval is the upgraded rapid and not the template's.
  craft.TakeShotTiming(*shot);
  return shot;
}

namespace {
void Volley(baseUnit& u, const TemplateRef& bullet, int waza, float spread = 0) {
  commonShot* last = nullptr;
  // A failed launch is skipped and the rest of the pattern still flies; `last` then keeps the
  // latest shot that was made.
  for (const Launch& l : PatternLaunches(waza, Heading(u), spread, u.freeShot))
    if (commonShot* s = u.LaunchShot(bullet, l.angle, l.heading)) last = s;
  PlayFired(last);
}
}  // namespace

// Calls the unit's own actions rather than the functions below directly. A code outside the base
// set does nothing, which lets the craft pass its own codes through here.
void weapons::CommonWazaAction(baseUnit& craft, int waza, const TemplateRef& bullet) {
  switch (waza) {
    case kStop:
      craft.StopAction(bullet);
      break;
    case kLaser:
      craft.LaserAction(bullet);
      break;
    case kPower:
      craft.PowerAction(bullet);
      break;
    case kFiveWay:
      craft.FiveWayAction(bullet);
      break;
    case kThreeWay:
      craft.ThreeWayAction(bullet);
      break;
    case kDanmaku:
      craft.DanmakuAction(bullet);
      break;
    case kDanmaku2:
      craft.DanmakuAction2(bullet);
      break;
    case kDanmaku3:
      craft.DanmakuAction3(bullet);
      break;
    case kDanmaku4:
      craft.DanmakuAction4(bullet);
      break;
    case kRaund:
      craft.RaundAction(bullet);
      break;
    case kBack:
      craft.BackAction(bullet);
      break;
    case kFree:
      craft.FreeAction(bullet);
      break;
    case kTwin:
      craft.TwinAction(bullet);
      break;
    default:
      break;  // no pattern of the base set
  }
}

void weapons::StopAction(baseUnit& craft, const TemplateRef& bullet) {
  const commonShot* t = ShotTemplate(craft.world(), bullet);
  float bure = t ? t->bure : 0;
  // The spread is drawn once for the volley, between minus and plus the template's `bure`; without
  // a template it is 0 and the shot flies straight.
  Volley(craft, bullet, kStop, Random::Range(-bure, bure));
}
void weapons::LaserAction(baseUnit& craft, const TemplateRef& bullet) { Volley(craft, bullet, kLaser); }
void weapons::FiveWayAction(baseUnit& craft, const TemplateRef& bullet) { Volley(craft, bullet, kFiveWay); }
void weapons::ThreeWayAction(baseUnit& craft, const TemplateRef& bullet) { Volley(craft, bullet, kThreeWay); }
void weapons::RaundAction(baseUnit& craft, const TemplateRef& bullet) { Volley(craft, bullet, kRaund); }
void weapons::BackAction(baseUnit& craft, const TemplateRef& bullet) { Volley(craft, bullet, kBack); }
void weapons::FreeAction(baseUnit& craft, const TemplateRef& bullet) { Volley(craft, bullet, kFree); }
void weapons::TwinAction(baseUnit& craft, const TemplateRef& bullet) { Volley(craft, bullet, kTwin); }

// ---------------------------------------------------------------- charged bomb

void weapons::PowerAction(baseUnit& craft, const TemplateRef& bullet) {
  // Set at once because on the player side no shot exists yet to take the timing from: the gauge
  // gets the unit and the template and the launch is left to it. Other sides launch immediately,
  // and there the shot's own values replace these two.
  craft.oneShot = 1;
  craft.startReloadTime = 10;
  if (craft.Type != 0) {
    craft.CallPowerAction(bullet, 1);
  } else if (resourcesData* r = resourcesData::GetInstance(); r && !r->gaugePrefab.empty()) {
    if (GameObject* g = craft.world().Instantiate(r->gaugePrefab.name, {0, 0, 0}, 0))
      if (auto* charge = g->GetComponent<gauge>()) charge->SetAction(&craft, bullet);
  }
  ClassTool::Se(kChargeSound);
}

void weapons::CallPowerAction(baseUnit& craft, const TemplateRef& bullet, float time) {
  commonShot* shot = craft.NewShot(bullet, craft.transform().position(), 0);
  if (!shot) return;
  float h = Heading(craft);
  // The force comes from the speed plus a fixed 0.1; unlike `LaunchShot`, the speed level is not
  // added, while damage and rapid are scaled.
  shot->acc = ClassTool::AddArrow(h, shot->speed + 0.1f);
  shot->damege = ScaledDamege(shot->damege, craft.damegeLevel);
  shot->rapid = ScaledRapid(shot->rapid, craft.rapidLevel);
  shot->FallTime(time);
  // The copy was made with rotation 0 at the craft's centre, so it is turned to the craft's
  // heading here.
  shot->transform().SetRotation(h);
  ClassTool::Se(kChargeSound);
  craft.TakeShotTiming(*shot);
}

// ---------------------------------------------------------------- aimed triple, missiles

void weapons::TagetAction(baseUnit& craft, const TemplateRef& bullet, Vector2 pos) {
  Vector3 here = craft.transform().position();
  commonShot* last = nullptr;
  for (int i = 0; i < 3; ++i) {
    float h = Heading(craft);
    commonShot* shot = craft.NewShot(bullet, here + ClassTool::AddArrow3d(h, craft.bodySize), h);
    if (!shot) continue;
    // Three shots from a fan of points around the nose, all converging on `pos`.
    Vector2 from = (here + ClassTool::AddArrow3d(h + 91.0f * i - 91, craft.bodySize)).xy();
    // The fan point lies at the heading minus 91, plus 0 and plus 91 degrees for the three passes.
    // It sets only the direction of flight; the copies themselves all appear at the nose.
    Vector2 d = pos - from;
    float len = d.magnitude();
    // A target practically on the fan point gives no direction, so the force is zero instead of a
    // division by almost nothing.
    shot->acc = len < 0.00001f ? Vector2{} : d / len * shot->speed;
    // The picture follows the force just computed, replacing the craft's heading given at
    // creation; the angle is converted to degrees for the rotation.
    shot->transform().SetRotation(ClassTool::GetArrow(shot->acc, Vector2{}) * ClassTool::kRadToDeg);
    shot->damege = ScaledDamege(shot->damege, craft.damegeLevel);
    shot->rapid = ScaledRapid(shot->rapid, craft.rapidLevel);
    craft.TakeShotTiming(*shot);
    last = shot;
  }
  PlayFired(last);
}

void weapons::MMisailAction(baseUnit& craft, const TemplateRef& bullet) {
  float c = Heading(craft) + 180 + Random::Range(-30, 31);  // they leave backwards and turn in
  commonShot* last = nullptr;
  for (const Ref<baseUnit>& target : craft.mLockon) {
    baseUnit* t = target.get();
    // Empty places and targets that fell since the lock-on are passed over without using up an
    // angle.
    if (!t || !t->alive()) continue;
    if (commonShot* shot = craft.LaunchShot(bullet, c, c)) {
      shot->lockon = t;
      last = shot;
    }
    // Each living target moves the next launch on by 30 degrees: from a first angle of 180, three
    // targets get 180, 210 and 240.
    c += 30;
  }
  PlayFired(last);
}

// ---------------------------------------------------------------- bullet storms and the burst

namespace {
// The timing is taken from the template at once, so the firing slot has its interval and reload
// when the action returns, without depending on the routine's progress. The sound plays here a
// single time, as the storm's rounds play none.
void StartStorm(baseUnit& u, const TemplateRef& bullet, std::string_view routine) {
  u.StartWeaponRoutine(routine, bullet, 1);
  if (const commonShot* t = ShotTemplate(u.world(), bullet)) {
    u.TakeShotTiming(*t);  // unscaled
    PlayFired(t);
  }
}
}  // namespace

void weapons::DanmakuAction(baseUnit& craft, const TemplateRef& bullet) {
  StartStorm(craft, bullet, "DanmakuOver");
}
void weapons::DanmakuAction2(baseUnit& craft, const TemplateRef& bullet) {
  StartStorm(craft, bullet, "DanmakuOver2");
}
void weapons::DanmakuAction3(baseUnit& craft, const TemplateRef& bullet) {
  StartStorm(craft, bullet, "DanmakuOver3");
}
void weapons::DanmakuAction4(baseUnit& craft, const TemplateRef& bullet) {
  StartStorm(craft, bullet, "DanmakuOver4");
}

// Names must match exactly. Each routine is called on the craft as a virtual method, so a derived
// unit's version runs, and it is started on that same craft.
bool weapons::StartWeaponRoutine(baseUnit& craft, std::string_view name, const TemplateRef& bullet, int n) {
  if (name == "DanmakuOver") {
    craft.StartCoroutine(craft.DanmakuOver(bullet, n));
  } else if (name == "DanmakuOver2") {
    craft.StartCoroutine(craft.DanmakuOver2(bullet, n));
  } else if (name == "DanmakuOver3") {
    craft.StartCoroutine(craft.DanmakuOver3(bullet, n));
  } else if (name == "DanmakuOver4") {
    craft.StartCoroutine(craft.DanmakuOver4(bullet, n));
  } else if (name == "FinshOver") {
    craft.StartCoroutine(craft.FinshOver(bullet, n));
  } else {
    return false;
  }
  return true;
}

// Template and plan are held by value because they are needed after each wait; the unit is only a
// reference and must outlive the routine.
Routine weapons::Storm(baseUnit& u, TemplateRef bullet, int routine, StormPlan plan, float spawnDistance) {
  // Level, template speed and starting heading are read once, so a storm under way keeps them even
  // if they change.
  const int level = LevelOf(u);
  const commonShot* t = ShotTemplate(u.world(), bullet);
  const float speed = t ? t->speed : 0;
  const float startH = Heading(u);
  auto randomAngle = [] { return Random::Range(0, 360); };
  for (int i = 0; i < plan.rounds; ++i) {
    // Position and current heading are read anew each round, so the storm moves and turns with the
    // unit; `startH` still gives the rounds the heading it began with.
    Vector3 here = u.transform().position();
    for (const StormShot& s :
         StormRound(routine, i, Heading(u), startH, spawnDistance, speed, level, u.speedLevel, randomAngle)) {
      commonShot* shot =
          u.NewShot(bullet, here + ClassTool::AddArrow3d(s.spawnAngle, s.spawnDistance), s.heading);
      if (!shot) continue;
      shot->acc = ClassTool::AddArrow(s.launchAngle, s.force);
      // Nothing was scaled, so the unit takes the template's plain rapid from each shot.
      u.TakeShotTiming(*shot);
    }
    // Also waits after the last round, so the routine ends one wait later than its last shots.
    co_await Wait{plan.wait};
  }
}

namespace {
// One storm on a unit: rounds of shots, damage and rapid as the template has them.
Routine UnitStorm(baseUnit& u, TemplateRef bullet, int routine) {
  // Not a coroutine itself: the plan is worked out for the level at this moment and `Storm`'s
  // routine is returned. Shots appear at the unit's body size.
  return weapons::Storm(u, std::move(bullet), routine, StormRounds(routine, LevelOf(u)), u.bodySize);
}
}  // namespace

// `n` is there only to share the signature of the named routines; the number passed on, 1 to 4
// across these methods, selects both the plan and the shape of the rounds.
Routine weapons::DanmakuOver(baseUnit& craft, TemplateRef bullet, int n) {
  return UnitStorm(craft, std::move(bullet), 1);
}
Routine weapons::DanmakuOver2(baseUnit& craft, TemplateRef bullet, int n) {
  return UnitStorm(craft, std::move(bullet), 2);
}
Routine weapons::DanmakuOver3(baseUnit& craft, TemplateRef bullet, int n) {
  return UnitStorm(craft, std::move(bullet), 3);
}
Routine weapons::DanmakuOver4(baseUnit& craft, TemplateRef bullet, int n) {
  return UnitStorm(craft, std::move(bullet), 4);
}

Routine weapons::FinshOver(baseUnit& craft, TemplateRef bullet, int n) {
  // The number of shots and the wait are fixed from `n` here, so changes to `finshCount` during
  // the burst do not lengthen or shorten it.
  const BurstPlan plan = BurstRounds(n);
  const commonShot* t = ShotTemplate(craft.world(), bullet);
  const float spread = (t ? t->bure : 0) * BurstSpreadFactor(plan);
  for (int k = 0; k < plan.shots; ++k) {
    // Read for each shot, so a burst follows the craft as it turns.
    float h = Heading(craft);
    // The spawn distance uses the live charge, which falls while the burst runs, not the starting
    // `n`.
    Vector3 at =
        craft.transform().position() + ClassTool::AddArrow3d(h, BurstSpawnDistance(plan, craft.finshCount));
    if (commonShot* shot = craft.NewShot(bullet, at, h)) {
      // Only the flight direction gets the random spread; the copy keeps the craft's heading. Each
      // shot draws its own deviation and plays its own sound.
      shot->acc = ClassTool::AddArrow(h + Random::Range(-spread, spread), shot->speed);
      PlayFired(shot);
      craft.TakeShotTiming(*shot);
    }
    // Falls by one per pass, even when no shot could be made, and stops at 0: a charge of 10 is 9
    // after the first pass.
    if (craft.finshCount > 0) --craft.finshCount;
    co_await Wait{plan.wait};
  }
  // The flare belongs to `ball`, so for other units the cast gives null and there is nothing to
  // hide. It goes out only after the last wait.
  if (auto* self = dynamic_cast<ball*>(&craft))
    if (GameObject* burst = self->megaB.get()) burst->SetActive(false);
}

}  // namespace halvion

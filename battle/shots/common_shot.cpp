/*
 * Runs a shot from creation to removal. Start tints it and spawns its effects, then lets the
 * derived class set up; FixedUpdate steps the flip-book. A shot ends by contact, where the contact
 * rules give a verdict and the handler acts on it, or by a timer in WaitAndOver or FallAndOver.
 * Expl picks the units to strike and HitObject delivers the damage. The timers share ended_ so
 * that only one runs its ending, and alive() stops contacts and explosions once removal is under
 * way.
 */
#include "battle/shots/common_shot.h"

#include "battle/shots/contact_rules.h"
#include "battle/units/base_unit.h"
#include "battle/units/battle_host.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_sheets.h"
#include "platform/scene/collision.h"
#include "platform/scene/world.h"
#include "state/class_tool_vectors.h"
#include "state/damege_info.h"
#include "state/resources_data.h"
#include "ui/class_tool_sound.h"

namespace halvion {

namespace {
constexpr float kEffectLife = 3;  // seconds effects of a shot outlive their spawn

bool UnitTag(const std::string& tag) { return tag == "plBall" || tag == "eneBall"; }

// Multiplies the present size, so a second call on the same object would scale it again.
void ScaleParticles(GameObject& g, float factor) {
  for (ParticleSystem* p : g.GetComponentsInChildren<ParticleSystem>(true))
    p->startSize = p->startSize * factor;
}

void TintRootParticles(GameObject& g) {
  if (auto* p = g.GetComponent<ParticleSystem>()) p->startColor = commonShot::PlayerEffectTint(p->startColor);
}

// From the shot toward the unit, zero when they are (nearly) at one point.
Vector2 UnitDirection(Vector3 from, Vector3 to) {
  Vector2 d = (to - from).xy();
  float len = d.magnitude();
  return len > 0.00001f ? d / len : Vector2{};
}
}  // namespace

void commonShot::Start() {
  CreationSetUp();
  SetUp();
}

BattleHost* commonShot::Host() {
  if (!host_) host_ = FindBattleHost(world());
  return host_.get();
}

Rigidbody2D* commonShot::Body() {
  // The flag remembers a failed search too, so a shot without a body is not searched again on each
  // call.
  if (!bodyFound_) {
    body_ = GetComponent<Rigidbody2D>();
    bodyFound_ = true;
  }
  return body_.get();
}

void commonShot::CreationSetUp() {
  World& w = world();
  Host();
  if (!mySr) mySr = GetComponent<SpriteRenderer>();
  if (SpriteRenderer* sr = mySr.get()) sr->color = PlayerSide() ? imageColor : kEnemyTint;
  // A frame that fails to load still takes its slot, which keeps frames_ in step with anmSp;
  // FixedUpdate then leaves the sprite as it was.
  for (const std::string& name : anmSp) frames_.push_back(Sprites::Load(name));

  Vector3 at = transform().position();
  float heading = transform().rotation();
  if (!FirePrefab.empty()) {
    if (GameObject* fire = w.Instantiate(FirePrefab.name, at, heading)) {
      w.Destroy(fire, kEffectLife);
      if (PlayerSide()) TintRootParticles(*fire);
    }
  }
  if (!Fire2Prefab.empty()) {
    if (GameObject* fire = w.Instantiate(Fire2Prefab.name, at, heading)) {
      w.Destroy(fire, kEffectLife);
      fire->transform().SetParent(&transform(), false);
      fire->transform().localPosition = {};
      fire->transform().localRotation = 0;
    }
  }
  if (!EffectPrefab.empty()) {
    if (GameObject* trail = w.Instantiate(EffectPrefab.name, at, heading)) {
      EffectObj = trail;
      w.Destroy(trail, kEffectLife);
      trail->transform().SetParent(&transform(), false);
      trail->transform().localPosition = {};
      trail->transform().localRotation = 0;
      ScaleParticles(*trail, effectSize);
      if (PlayerSide()) TintRootParticles(*trail);
    }
  }
}

void commonShot::FixedUpdate() {
  if (anmSp.empty()) return;
  // The count must exceed anmIntval, so the default of 8 changes the frame on every 9th step.
  if (++anmIntvalDelta > anmIntval) {
    anmIntvalDelta = 0;
    if (++anmCount >= static_cast<int>(anmSp.size())) anmCount = 0;
  }
  if (SpriteRenderer* sr = mySr.get()) {
    size_t frame = static_cast<size_t>(anmCount) % anmSp.size();
    if (frame < frames_.size() && frames_[frame]) sr->sprite = frames_[frame];
  }
}

// Removal without Expl: nobody is hurt and no explosion is shown.
void commonShot::Lost() { world().Destroy(&gameObject(), 0.01f); }

void commonShot::FallTime(float time) {
  fall = true;
  // Set before the coroutine starts, because FallAndOver reads lostTime for its wait.
  lostTime = time;
  StartCoroutine(FallAndOver());
}

Routine commonShot::WaitAndOver() {
  co_await Wait{lostTime};
  // A timed bomb ends through its own routine.
  if (fall || ended_) co_return;
  ended_ = true;
  if (endExpl) {
    Expl(nullptr, nullptr);
  } else {
    Finish(kEffectLife);
  }
}

Routine commonShot::FallAndOver() {
  co_await Wait{lostTime};
  if (ended_) co_return;
  ended_ = true;
  Expl(nullptr, nullptr);
  // Expl removes the shot only when hitDestroy is set, so Finish makes sure a timed bomb goes in
  // either case.
  Finish(kEffectLife);
}

void commonShot::Finish(float effectDelay) {
  World& w = world();
  if (GameObject* trail = EffectObj.get()) w.Destroy(trail, effectDelay);
  w.Destroy(&gameObject());
}

void commonShot::OnCollisionEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject.get();
  if (!other || !alive()) return;
  shots::OtherFacts o{c.tag, c.name, false};
  if (auto* s = other->GetComponent<commonShot>()) o.carriesPlayerShot = s->PlayerSide();
  shots::SolidVerdict v = shots::SolidContact({type, fall, tag()}, o);
  // The side changes without an explosion: this verdict arises only against a NoHit object, which
  // SolidContact does not let explode.
  if (v.becomePlayerSide) type = 0;
  if (v.explode) Expl(nullptr, other);
}

void commonShot::OnTriggerEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject.get();
  if (!other || !alive()) return;
  switch (shots::TriggerContact({type, fall, tag()}, {c.tag, c.name, false})) {
    case shots::TriggerVerdict::Ignore:
      break;
    case shots::TriggerVerdict::Deflect: {
      World& w = world();
      if (resourcesData* r = resourcesData::GetInstance(); r && !r->refPrefab.empty())
        if (GameObject* wave = w.Instantiate(r->refPrefab.name, transform().position(), 0))
          w.Destroy(wave, kEffectLife);
      Finish(0);
      break;
    }
    case shots::TriggerVerdict::Explode:
      Expl(other, nullptr);
      break;
  }
}

void commonShot::HitObject(GameObject& target, Vector2 knockback) {
  // Built anew for each target because receivers may write the adjusted damage back; a shared one
  // would carry one unit's armour over to the next.
  DamegeInfo d(damege, knockback, defAction);
  target.Send<baseUnit>([&](baseUnit& u) { u.SetAcc(d); });
  target.Send<HitTarget>([&](HitTarget& t) { t.SetAcc(d); });
}

void commonShot::Explosion(Vector3 point, bool withSound) {
  // Without a prefab the sound is skipped as well.
  if (ExplPrefab.empty()) return;
  World& w = world();
  if (GameObject* fx = w.Instantiate(ExplPrefab.name, point, 0)) {
    w.Destroy(fx, kEffectLife);
    ScaleParticles(*fx, size);
  }
  if (withSound) ClassTool::Se(expSE);
}

// The case depends on round and on which pointer is set. A trigger hit with round 0 strikes that
// object alone, a non-zero round strikes by distance, and a solid contact with round 0 strikes
// subObj.
void commonShot::Expl(GameObject* collision, GameObject* subObj) {
  if (!alive()) return;  // already on its way out: one explosion per shot
  Vector3 here = transform().position();
  if (round == 0 && collision && !ExplPrefab.empty()) {
    // Direct hit through a trigger.
    const std::string& t = collision->tag;
    if (UnitTag(t) || t == "block") {
      // Played here, so Explosion is told to stay silent and the sound is not doubled.
      ClassTool::Se(expSE);
      Explosion(explMe ? here : collision->transform().position(), false);
      float h = transform().rotation();
      // A trigger hit pushes along the shot's heading, while the other cases push from the shot
      // toward the unit.
      HitObject(*collision, ClassTool::AddArrow(h, hitBack));
    }
  } else if (round != 0 || collision) {
    // Area blast: every unit inside the radius, of either side, the shooter included.
    if (BattleHost* director = Host()) {
      std::vector<Ref<baseUnit>> roster = director->Roster();  // hits may change the roster
      for (const Ref<baseUnit>& r : roster) {
        baseUnit* u = r.get();
        if (!u || !u->alive()) continue;
        Vector3 at = u->transform().position();
        // A unit exactly at the radius is spared: with round 5, distance 4.9 is hit and 5 is not.
        // Damage does not fall off with distance.
        if (ClassTool::GetLength(at, here) >= round) continue;
        // A unit at the very centre has no direction, so it takes the damage without a push.
        HitObject(u->gameObject(), UnitDirection(here, at) * hitBack);
        if (!explMe) Explosion(at);
      }
    }
    if (explMe) {
      // The object touched is struck even if its centre lies outside the radius, besides any hit
      // from the loop.
      if (subObj && UnitTag(subObj->tag))
        HitObject(*subObj, UnitDirection(here, subObj->transform().position()) * hitBack);
      Explosion(here);
    }
  } else if (subObj && UnitTag(subObj->tag)) {
    // Direct hit by solid contact.
    Vector3 at = subObj->transform().position();
    HitObject(*subObj, UnitDirection(here, at) * hitBack);
    Explosion(at);
  }

  // Without hitDestroy the shot stays alive and can explode again at its next contact.
  if (!hitDestroy) return;
  World& w = world();
  if (GameObject* trail = EffectObj.get()) w.Destroy(trail, kEffectLife);
  // A copy, since detaching changes the parent's list during the loop. Children are detached so
  // that they can outlast the shot by kEffectLife.
  std::vector<Transform*> children = transform().children();
  for (Transform* child : children) {
    w.Destroy(&child->gameObject(), kEffectLife);
    child->SetParent(nullptr, true);
  }
  w.Destroy(&gameObject());
}

}  // namespace halvion

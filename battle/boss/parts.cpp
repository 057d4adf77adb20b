// A boss part's set-up, its frame (blink, sight, firing with the boss) and its weapons.
#include "battle/boss/parts.h"

#include <nlohmann/json.hpp>

#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "battle/weapons/fire_rules.h"
#include "battle/weapons/unit_weapons.h"
#include "platform/render/renderable.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace halvion {

namespace {
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
}  // namespace

void parts::Start() {
  if (!m) m = host();
  if (Transform* up = transform().parent()) parent = up->gameObject().GetComponent<ball>();
  if (!mySr) mySr = GetComponent<SpriteRenderer>();
  prWeapon.Init();
  subWeapon.Init();
  Type = 1;
  lookFlag = true;
  life = maxLife;
  hitTime = -1;  // no flash before the first hit
}

void parts::Update() {
  BattleHost* director = m.get();
  if (!director || !director->Fighting() || director->Frozen()) return;
  // Down earlier in this frame (a hit in the physics step): it goes at the frame's end and
  // fires nothing more.
  if (gameObject().destroyRequested()) return;
  ball* boss = parent.get();
  if (boss && boss->life <= 0) {
    Lost();
    return;
  }
  if (SpriteRenderer* sr = mySr.get()) {
    if (hitTime >= 0)
      sr->color = sr->color == kWhite ? kRed : kWhite;
    else
      sr->color = kWhite;
  }
  hitTime -= Time::deltaTime();
  if (hitTime < 0) damegePlus = 0;
  if (Renderable* r = renderer.get()) r->SetEnabled(boss && boss->lookFlag);

  if (boss && boss->inFlag && boss->attackPattern == 0) PrWazaAction();
  prWeapon.Update(kClockRate);
  if (boss && boss->inFlag && boss->attackPattern == 1) SubWazaAction();
  subWeapon.Update(kClockRate);
}

int parts::Fire(weapon& slot, const TemplateRef& bullet, int waza) {
  if (slot.interval >= 0 || bullet.empty()) return 1;
  if (slot.shotCount >= slot.oneShot) return 0;
  CommonWazaAction(waza, bullet);
  slot.interval = interval;
  slot.shotCount += 1;
  if (slot.shotCount >= oneShot) slot.reloadTime = startReloadTime;
  slot.oneShot = oneShot;
  return 1;
}

int parts::PrWazaAction() { return Fire(prWeapon, prBullet, prWaza); }
int parts::SubWazaAction() { return Fire(subWeapon, subBullet, subWaza); }

Routine parts::DanmakuOver(TemplateRef bullet, int n) {
  return weapons::Storm(*this, std::move(bullet), 1, weapons::PartStormRounds(1, m ? m->Level() : 0),
                        kSpawnDistance);
}
Routine parts::DanmakuOver2(TemplateRef bullet, int n) {
  return weapons::Storm(*this, std::move(bullet), 2, weapons::PartStormRounds(2, m ? m->Level() : 0),
                        kSpawnDistance);
}
Routine parts::DanmakuOver3(TemplateRef bullet, int n) {
  return weapons::Storm(*this, std::move(bullet), 3, weapons::PartStormRounds(3, m ? m->Level() : 0),
                        kSpawnDistance);
}
Routine parts::DanmakuOver4(TemplateRef bullet, int n) { co_return; }

void parts::Lost() {
  // The object itself goes at the end of the frame; its storms stop now, so a part shot down
  // in the middle of one fires no further round.
  StopAllCoroutines();
  world().Destroy(&gameObject());
}

nlohmann::json parts::Dump() const {
  nlohmann::json j;
  j["name"] = gameObject().name;
  j["life"] = life;
  j["maxLife"] = maxLife;
  j["prBullet"] = prBullet.name;
  j["prWaza"] = prWaza;
  j["prShots"] = prWeapon.shotCount;
  j["subBullet"] = subBullet.name;
  j["subWaza"] = subWaza;
  j["subShots"] = subWeapon.shotCount;
  j["damegePlus"] = damegePlus;
  j["shown"] = renderer && renderer->enabled();
  return j;
}

}  // namespace halvion

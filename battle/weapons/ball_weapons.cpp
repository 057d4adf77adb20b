// The craft's weapon slots and its own patterns 9 to 14.
#include "battle/shots/lockon.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "battle/weapons/craft_weapons.h"
#include "battle/weapons/fire_rules.h"
#include "platform/scene/world.h"
#include "state/common_data.h"
#include "ui/class_tool_sound.h"
#include "ui/s_button.h"

namespace halvion {

using namespace weapons;

namespace {
constexpr int kBurstSound = 15;
constexpr int kLockonSound = 5;
constexpr int kMaxLockons = 7;           // targets taken by one multi lock-on
constexpr float kMarkerLife = 4;         // seconds
constexpr float kLockonCooldown = 5;     // seconds
const Vector3 kMarkerStart{99, 33, 99};  // out of sight until the marker finds its target

// Steps shared by all four slots; `ap` < 0 means the slot costs nothing.
int FireSlot(ball& u, weapon& slot, const TemplateRef& bullet, int waza, int ap, SButton* button) {
  // A slot is ready only once its interval has dropped below 0. A slot that is still waiting or
  // has no template returns 1, the same as a shot fired; 0 means the volleys are spent or the AP
  // was refused.
  if (slot.interval >= 0 || bullet.empty()) return 1;
  if (slot.shotCount >= slot.oneShot) return 0;
  // Paying comes after the other checks, so a blocked slot costs no AP.
  if (ap >= 0 && !u.UseAp(-ap)) return 0;
  u.colorFlag = true;
  u.CommonWazaAction(waza, bullet);
  // The unit's timing fields are a hand-over: the pattern has just written them, and they must be
  // copied before another slot fires and overwrites them.
  slot.interval = u.interval;
  slot.shotCount += 1;
  // Compares with the count the pattern just set, not the slot's older one. With `oneShot` 3, the
  // first two volleys leave the reload alone and the third starts it.
  if (slot.shotCount >= u.oneShot) {
    slot.reloadTime = u.startReloadTime;
    if (button && u.PlayerSide()) button->SetEnable(false);
  }
  slot.oneShot = u.oneShot;
  return 1;
}
}  // namespace

int weapons::PrWazaAction(ball& craft) {
  return FireSlot(craft, craft.prWeapon, craft.prBullet, craft.prWaza, craft.prAp, craft.prButton.get());
}
int weapons::SubWazaAction(ball& craft) {
  return FireSlot(craft, craft.subWeapon, craft.subBullet, craft.subWaza, craft.subAp, craft.subButton.get());
}
// The -1 skips the AP payment, and without a button there is nothing to switch off.
int weapons::SideWazaAction(ball& craft) {
  return FireSlot(craft, craft.sideWeapon, craft.sideBullet, craft.sideWaza, -1, nullptr);
}
int weapons::NearWazaAction(ball& craft) {
  return FireSlot(craft, craft.nearWeapon, craft.nearBullet, craft.nearWaza, -1, nullptr);
}

void weapons::CommonWazaAction(ball& craft, int waza, const TemplateRef& bullet) {
  switch (waza) {
    case kBurst:
      craft.FinshAction(bullet);
      break;
    case kTaget:
      craft.TagetAction(bullet, craft.tagetPos);
      break;
    case kBurst10:
      // Must be set before `FinshAction`, which passes the count on as the length of the burst;
      // `kBurst` uses the charge already gathered.
      craft.finshCount = 10;
      craft.FinshAction(bullet);
      break;
    case kMultiLockon:
      craft.MultiLockonAction(bullet);
      break;
    case kBurst28:
      craft.finshCount = 28;
      craft.FinshAction(bullet);
      break;
    default:
      break;
  }
  // The qualified name picks the base set's version instead of going through virtual dispatch
  // again. Codes without a case above get their pattern here.
  craft.baseUnit::CommonWazaAction(waza, bullet);
}

void weapons::FinshAction(ball& craft, const TemplateRef& bullet) {
  ClassTool::Se(kBurstSound);
  // The burst's flare shows on the craft while it fires; the burst routine hides it.
  if (GameObject* burst = craft.megaB.get()) {
    Transform& t = craft.transform();
    burst->transform().SetPosition(t.position());
    burst->transform().SetRotation(t.rotation());
    burst->SetActive(true);
  }
  craft.StartWeaponRoutine("FinshOver", bullet, craft.finshCount);
  // `FireSlot` copies this on return, so the slot waits on 10 even though the burst's shots write
  // their own rapid to the unit later.
  craft.interval = 10;
}

void weapons::MultiLockonAction(ball& craft, const TemplateRef& bullet) {
  craft.mLockonCount = 0;
  World& w = craft.world();
  const commonData* tables = commonData::GetInstance();
  if (BattleHost* director = craft.host()) {
    for (const Ref<baseUnit>& r : director->Roster()) {
      if (craft.mLockonCount >= baseUnit::kLockonSlots) break;
      baseUnit* u = r.get();
      // Leaves out destroyed and fallen units, the craft itself, the player side and enemies not
      // in sight.
      if (!u || !u->alive() || u == &craft || u->Type == 0 || !u->lookFlag) continue;
      craft.mLockon[craft.mLockonCount] = u;
      GameObject* marker = nullptr;
      if (tables && !tables->lockonPrefab.empty())
        marker = w.Instantiate(tables->lockonPrefab.name, kMarkerStart, 0);
      if (marker) {
        lockon& mark = lockon::On(*marker);
        mark.lockonBall = u;
        mark.parent = &craft;
      }
      // Stored even when null, so marker and target keep the same index.
      craft.mLockonObj[craft.mLockonCount] = marker;
      ++craft.mLockonCount;
      // The working limit is 7 targets; the check at the top of the loop guards the array's 10
      // places.
      if (craft.mLockonCount >= kMaxLockons) break;
    }
  }
  ClassTool::Se(kLockonSound);
  // Runs after the loop because the missiles read their targets from `mLockon`. The markers stay
  // for 4 seconds after the launch.
  craft.MMisailAction(bullet);
  for (int i = 0; i < craft.mLockonCount; ++i)
    if (GameObject* marker = craft.mLockonObj[i].get()) w.Destroy(marker, kMarkerLife);
  craft.lockonUse = kLockonCooldown;
}

}  // namespace halvion

// The craft's weapon slots and its own patterns 9 to 14.
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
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
  if (slot.interval >= 0 || bullet.empty()) return 1;
  if (slot.shotCount >= slot.oneShot) return 0;
  if (ap >= 0 && !u.UseAp(-ap)) return 0;
  u.colorFlag = true;
  u.CommonWazaAction(waza, bullet);
  slot.interval = u.interval;
  slot.shotCount += 1;
  if (slot.shotCount >= u.oneShot) {
    slot.reloadTime = u.startReloadTime;
    if (button && u.PlayerSide()) button->SetEnable(false);
  }
  slot.oneShot = u.oneShot;
  return 1;
}
}  // namespace

int ball::PrWazaAction() { return FireSlot(*this, prWeapon, prBullet, prWaza, prAp, prButton.get()); }
int ball::SubWazaAction() { return FireSlot(*this, subWeapon, subBullet, subWaza, subAp, subButton.get()); }
int ball::SideWazaAction() { return FireSlot(*this, sideWeapon, sideBullet, sideWaza, -1, nullptr); }
int ball::NearWazaAction() { return FireSlot(*this, nearWeapon, nearBullet, nearWaza, -1, nullptr); }

void ball::CommonWazaAction(int waza, const TemplateRef& bullet) {
  switch (waza) {
    case kBurst:
      FinshAction(bullet);
      break;
    case kTaget:
      TagetAction(bullet, tagetPos);
      break;
    case kBurst10:
      finshCount = 10;
      FinshAction(bullet);
      break;
    case kMultiLockon:
      MultiLockonAction(bullet);
      break;
    case kBurst28:
      finshCount = 28;
      FinshAction(bullet);
      break;
    default:
      break;
  }
  baseUnit::CommonWazaAction(waza, bullet);
}

void ball::FinshAction(const TemplateRef& bullet) {
  ClassTool::Se(kBurstSound);
  StartWeaponRoutine("FinshOver", bullet, finshCount);
  interval = 10;
}

void ball::MultiLockonAction(const TemplateRef& bullet) {
  mLockonCount = 0;
  World& w = world();
  const commonData* tables = commonData::GetInstance();
  if (BattleHost* director = host()) {
    for (const Ref<baseUnit>& r : director->Roster()) {
      if (mLockonCount >= kLockonSlots) break;
      baseUnit* u = r.get();
      if (!u || !u->alive() || u == this || u->Type == 0 || !u->lookFlag) continue;
      mLockon[mLockonCount] = u;
      GameObject* marker = nullptr;
      if (tables && !tables->lockonPrefab.empty())
        marker = w.Instantiate(tables->lockonPrefab.name, kMarkerStart, 0);
      mLockonObj[mLockonCount] = marker;
      ++mLockonCount;
      if (mLockonCount >= kMaxLockons) break;
    }
  }
  ClassTool::Se(kLockonSound);
  MMisailAction(bullet);
  for (int i = 0; i < mLockonCount; ++i)
    if (GameObject* marker = mLockonObj[i].get()) w.Destroy(marker, kMarkerLife);
  lockonUse = kLockonCooldown;
}

}  // namespace halvion

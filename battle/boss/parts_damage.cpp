// A boss part taking a hit: no defence of any kind, a red flash, the running damage number,
// and 100 gold for the stage when it is destroyed.
#include <algorithm>

#include "battle/boss/parts.h"
#include "battle/hud/damege_view.h"
#include "battle/units/battle_host.h"
#include "battle/units/spawn.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "state/global_param.h"
#include "state/resources_data.h"
#include "ui/class_tool_sound.h"

namespace halvion {

namespace {
constexpr float kEffectLife = 3;  // seconds the number and the burst stay at most
}  // namespace

void parts::SetAcc(DamegeInfo& d) {
  d.damege = std::max(0, d.damege);
  const int damage = d.damege;
  Damege(nullptr, -damage);
  resourcesData* res = resourcesData::GetInstance();
  if (!res) return;
  BattleHost* director = m.get();
  Camera* cam = director ? director->BattleCamera() : nullptr;
  float heading = cam ? cam->transform().rotation() : 0;
  const int total = damegePlus + damage;
  if (GameObject* view = battle::Spawn(res->damegeViewPrefab, transform().position(), heading, kEffectLife))
    if (auto* number = view->GetComponent<damegeView>()) number->SetDamage(total);
  damegePlus = total;
}

void parts::Damege(const Collision2D* collision, int v) {
  if (life <= 0) return;
  if (SpriteRenderer* sr = mySr.get()) sr->color = {1, 0, 0, 1};
  life += static_cast<float>(v);
  hitTime = kHitFlash;
  if (life > 0) return;
  if (GlobalParam* record = GlobalParam::GetInstance()) record->getGold += kGold;
  life = 0;
  if (resourcesData* res = resourcesData::GetInstance())
    battle::Spawn(res->burstPrefab, transform().position(), 0, kEffectLife);
  Lost();
  ClassTool::Se(kBurstSound);
}

}  // namespace halvion

/*
 * Handles a pickup's picture and its collection. A touch by a collider tagged "plBall" shows a
 * message, plays a sound, pays out according to the item, and then removes the pickup.
 */
#include "battle/stage/coin.h"

#include "battle/stage/stage_rules.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "battle/units/spawn.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_sheets.h"
#include "platform/scene/collision.h"
#include "platform/scene/world.h"
#include "state/global_param.h"
#include "ui/class_tool_sound.h"

namespace halvion {

namespace {
constexpr float kMessageLife = 4;
}

void coin::Bind(ComponentRegistry& registry) {
  registry.Register<coin>("coin")
      .Field("item", &coin::item)
      .Field("coinType", &coin::coinType)
      .Field("coinSprite", &coin::coinSprite);
}

void coin::SetCoinType(int type) {
  coinType = type;
  // An index without a picture leaves the current sprite in place, but coinType has already
  // changed and still decides the gold.
  if (type < 0 || type >= static_cast<int>(coinSprite.size())) return;
  if (auto* sr = GetComponent<SpriteRenderer>())
    if (auto picture = Sprites::Load(coinSprite[static_cast<size_t>(type)])) sr->sprite = picture;
}

void coin::Start() { SetCoinType(coinType); }

void coin::OnTriggerEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject.get();
  // taken_ blocks a second payout when several colliders touch the pickup before its removal takes
  // effect.
  if (taken_ || !other || c.tag != "plBall") return;
  // Searched upwards because the touching collider may sit on a child of the craft. If no craft is
  // found, a repair still shows its message and is used up, but restores nothing.
  ball* unit = other->GetComponentInParent<ball>();
  BattleHost* host = FindBattleHost(world());
  baseUnit* followed = host ? host->Followed() : nullptr;
  float roll = followed ? followed->transform().rotation() : 0;
  if (item == Item::Repair) {
    battle::Spawn("repairMsg", transform().position(), roll, kMessageLife);
    ClassTool::Se(29);
    if (unit) unit->Repair(stage::kRepairAmount);
  } else {
    battle::Spawn("coinMsg", transform().position(), roll, kMessageLife);
    ClassTool::Se(4);
    if (GlobalParam* record = GlobalParam::GetInstance()) record->getGold += stage::CoinGold(coinType);
  }
  taken_ = true;
  world().Destroy(&gameObject());
}

}  // namespace halvion

/*
 * Gives a stage obstacle its reaction to being hit. SetAcc picks the reaction from the block's
 * kind, and the outcomes that use the block up fall through to one shared ending that marks it
 * gone and destroys it. Update handles only the label, and stops touching it once its time is
 * over.
 */
#include "battle/stage/block.h"

#include "battle/shots/common_shot.h"
#include "battle/units/base_unit.h"
#include "battle/units/battle_host.h"
#include "battle/units/spawn.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "state/global_param.h"
#include "state/resources_data.h"
#include "ui/class_tool_sound.h"

namespace halvion {

namespace {
constexpr float kExplosionLife = 10;
constexpr float kMessageLife = 4;
constexpr float kBombLife = 10;  // a bomb that somehow never went off is removed after this

// Turns the loss message to the same roll as the followed unit; without a host or a followed unit
// the roll is 0.
float FollowedRoll(BattleHost* host) {
  baseUnit* u = host ? host->Followed() : nullptr;
  return u ? u->transform().rotation() : 0;
}
}  // namespace

void block::Bind(ComponentRegistry& registry) {
  registry.Register<block>("block").Field("life", &block::life).Field("Info", &block::Info);
}

void block::Start() {
  host_ = FindBattleHost(world());
  if (GameObject* label = Info.get()) label->SetActive(false);
}

void block::Update() {
  GameObject* label = Info.get();
  if (!label || labelTime_ > stage::kLabelDone) return;
  labelTime_ += Time::deltaTime();
  label->SetActive(stage::LabelShown(labelTime_));
}

void block::Explode() {
  if (resourcesData* res = resourcesData::GetInstance())
    battle::Spawn(res->explodePrefab, transform().position(), 0, kExplosionLife);
}

void block::Break() {
  Explode();
  if (resourcesData* res = resourcesData::GetInstance())
    battle::Spawn(res->lossMsgPrefab, transform().position(), FollowedRoll(host_.get()), kMessageLife);
  if (GlobalParam* record = GlobalParam::GetInstance()) record->score = stage::ScoreAfterBreak(record->score);
}

void block::TurnIntoBomb() {
  resourcesData* res = resourcesData::GetInstance();
  GameObject* bomb = res ? battle::Spawn(res->kakuPrefab, transform().position(), 0, kBombLife) : nullptr;
  // Either the resources or the spawn may yield nothing. The block is still removed by SetAcc
  // then, just without a bomb in its place.
  if (auto* shot = bomb ? bomb->GetComponent<commonShot>() : nullptr) {
    shot->type = 0;  // the player's, whoever's shot set it off
    shot->FallTime(0);
  }
}

void block::SetAcc(DamegeInfo& d) {
  // A second hit can arrive before the destroyed object is really gone; without this check it
  // would change the score or spawn a bomb twice.
  if (gone_) return;
  switch (kind()) {
    case stage::BlockKind::Solid:
      return;
    case stage::BlockKind::Breakable:
      Break();
      break;
    case stage::BlockKind::Bomb:
      TurnIntoBomb();
      break;
    case stage::BlockKind::Meteor:
      life = stage::MeteorLifeAfterHit(life, d.damege);
      // A meteor that still has life returns here with the reduced value stored, so it stays
      // hittable and gone_ remains false.
      if (!stage::MeteorBroken(life)) return;
      ClassTool::Se(1);
      Explode();
      break;
    case stage::BlockKind::Mine:
      Explode();
      break;
  }
  gone_ = true;
  world().Destroy(&gameObject());
}

}  // namespace halvion

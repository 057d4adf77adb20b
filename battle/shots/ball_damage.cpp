// A craft receiving a hit (SetAcc) and changing its life (Damege). The rules themselves are
// in damage_rules; this gathers the unit's values and applies what they decide.
#include "battle/hud/damege_view.h"
#include "battle/shots/craft_damage.h"
#include "battle/shots/damage_rules.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "battle/units/spawn.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/renderable.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/collision.h"
#include "platform/scene/world.h"
#include "state/class_tool_vectors.h"
#include "state/resources_data.h"
#include "ui/class_tool_sound.h"

namespace halvion {

namespace {
constexpr float kEffectLife = 3;
constexpr float kBackAttackLife = 5;  // one tripled hit per this many seconds
constexpr Color kRed{1, 0, 0, 1};

float CameraHeading(const BattleHost* director) {
  if (director)
    if (Camera* cam = director->BattleCamera()) return cam->transform().rotation();
  return 0;
}
}  // namespace

// The craft's values are copied into a Target, ResolveHit decides, and the rest applies its
// Outcome. The hit goes in unadjusted because ResolveHit takes the armour off itself.
void damage::SetAcc(ball& craft, DamegeInfo& d) {
  BattleHost* director = craft.host();
  resourcesData* res = resourcesData::GetInstance();
  baseUnit* mainUnit = director ? director->Followed() : nullptr;

  damage::Target t;
  t.barrier = craft.barrier;
  t.Armor = craft.Armor;
  t.defAction = craft.defAction;
  t.bougyoRitu = craft.bougyoRitu;
  t.kaihiRitu = craft.kaihiRitu;
  t.heading = craft.transform().rotation();
  // Enforces the interval of kBackAttackLife: while the last message still exists, ResolveHit
  // skips the test for a blow from behind.
  t.backAttackShowing = craft.backAttackObj && !craft.backAttackObj->destroyRequested();
  t.mainBallExists = mainUnit != nullptr;
  t.damegePlus = craft.damegePlus;
  // Drawn only when both stances are Kaihi. The test is rating >= draw, so a kaihiRitu of 30
  // evades on 0 to 30, which is 31 draws in 100.
  damage::Outcome o = damage::ResolveHit(t, d, [] { return Random::Range(0, 100); });

  // Stored before the early return, since an absorbed hit still uses up one count: a barrier of 2
  // becomes 1.
  craft.barrier = o.barrier;
  if (o.absorbed) return;
  // Must follow ResolveHit, or the armour would count twice. Damage 100 against Armor 10 gives 90
  // there and here; armour above the damage gives 0, not a heal.
  d.damege = std::max(0, d.damege - craft.Armor);  // receivers may write the adjusted damage back
  craft.acc += o.acc;

  Vector3 here = craft.transform().position();
  float camera = CameraHeading(director);
  if (res) {
    switch (o.message) {
      case damage::Message::Guard:
        battle::Spawn(res->defMessage1, here, camera);
        break;
      case damage::Message::Evade:
        battle::Spawn(res->defMessage2, here, camera);
        break;
      case damage::Message::BackAttack: {
        float h = mainUnit ? mainUnit->transform().rotation() : 0;
        craft.backAttackObj =
            battle::Spawn(res->backAttackMessage, here + ClassTool::AddArrow3d(h, -0.9f), h, kBackAttackLife);
        break;
      }
      case damage::Message::None:
        break;
    }
  }
  // Writes the tripled figure back: 90 after armour gives a lifeChange of -270 and a damege of
  // 270.
  if (o.backAttack) d.damege = -o.lifeChange;
  if (o.damaged) craft.Damege(nullptr, o.lifeChange);
  if (o.showNumber) {
    // The number is the running total, not this hit alone: with 50 so far, a hit of 90 shows 140.
    // It is kept even when no view can be spawned.
    craft.damegePlus = o.number;
    if (res)
      if (GameObject* view = battle::Spawn(res->damegeViewPrefab, here, camera, kEffectLife))
        if (auto* number = view->GetComponent<damegeView>()) number->SetDamage(o.number);
  }
  if (o.sound >= 0) ClassTool::Se(o.sound);
}

void damage::Damege(ball& craft, const Collision2D* collision, int damege) {
  BattleHost* director = craft.host();
  damage::LifeState s;
  s.life = craft.life;
  s.maxLife = craft.maxLife;
  s.hokakuRitu = craft.hokakuRitu;
  s.clearFlag = director && director->Cleared();
  s.mutekiTime = craft.mutekiTime;
  s.enemySide = !craft.PlayerSide();
  s.hasCaptureObj = static_cast<bool>(craft.captureObj);
  s.enemyAction = craft.enemyAction;
  damage::LifeOutcome o = damage::ApplyLifeChange(s, damege);
  // Refused when life is already 0 or less, the stage is cleared or mutekiTime is above 0. Leaving
  // here keeps the tint, the bars and hitTime untouched.
  if (!o.applied) return;

  if (SpriteRenderer* sr = craft.mySr.get()) sr->color = kRed;
  for (const Ref<GameObject>& bar : {craft.bossLifeObj, craft.bossLifeBackObj})
    if (GameObject* g = bar.get()) g->SetActive(true);
  for (const Ref<Renderable>& r : {craft.lifeBarRenderer, craft.lifeBarBackRenderer})
    if (Renderable* renderer = r.get()) renderer->SetEnabled(true);

  craft.set_Life(o.life);
  craft.hitDamege = damege;
  craft.hitTime = 0.5f;
  // Only a unit in Stop wakes, so one already acting keeps its target. With an empty roster it
  // wakes without a new one.
  if (o.wake) {
    craft.enemyAction = EnemyAction::Find;
    if (director && !director->Roster().empty()) craft.tgtBall = director->Roster()[0];
  }
  if (SpriteRenderer* tint = craft.rd.get()) tint->color = kRed;
  resourcesData* res = resourcesData::GetInstance();
  // Smoke needs life above 0 but below maxLife x hokakuRitu: with 10 and 0.2, a life of 1 smokes
  // and 3 does not. Storing captureObj keeps later hits from adding a second mark.
  if (o.smoke) {
    if (GameObject* smoke = craft.smookObj.get()) smoke->SetActive(true);
    if (o.captureMark && res) {
      baseUnit* mainUnit = director ? director->Followed() : nullptr;
      float h = mainUnit ? mainUnit->transform().rotation() : 0;
      craft.captureObj = battle::Spawn(res->captureMessage, craft.transform().position(), h);
    }
  }
  if (o.dead) {
    craft.ChackLife(collision);
  } else {
    ClassTool::Se(27);
    // The spark needs a contact point, so a change without a collision gets only the sound.
    if (collision && collision->contactCount > 0 && res) {
      Vector2 p = collision->contacts[0].point;
      battle::Spawn(res->hitPrefab, {p.x, p.y, 0}, 0, kEffectLife);
    }
  }
  // Reads craft.life, so it must come after set_Life. The cast drops the fraction: a life of 0.5
  // shows as 0 on a craft still alive.
  if (craft.PlayerSide())
    if (TextMesh* text = craft.tmLifeView.get()) text->text = std::to_string(static_cast<int>(craft.life));
}

}  // namespace halvion

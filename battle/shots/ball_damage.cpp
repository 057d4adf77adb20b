// A craft receiving a hit (SetAcc) and changing its life (Damege). The rules themselves are
// in damage_rules; this gathers the unit's values and applies what they decide.
#include "battle/shots/damage_rules.h"
#include "battle/shots/damege_view.h"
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

void ball::SetAcc(DamegeInfo& d) {
  BattleHost* director = host();
  resourcesData* res = resourcesData::GetInstance();
  baseUnit* mainUnit = director ? director->Followed() : nullptr;

  damage::Target t;
  t.barrier = barrier;
  t.Armor = Armor;
  t.defAction = defAction;
  t.bougyoRitu = bougyoRitu;
  t.kaihiRitu = kaihiRitu;
  t.heading = transform().rotation();
  t.backAttackShowing = backAttackObj && !backAttackObj->destroyRequested();
  t.mainBallExists = mainUnit != nullptr;
  t.damegePlus = damegePlus;
  damage::Outcome o = damage::ResolveHit(t, d, [] { return Random::Range(0, 100); });

  barrier = o.barrier;
  if (o.absorbed) return;
  d.damege = std::max(0, d.damege - Armor);  // receivers may write the adjusted damage back
  acc += o.acc;

  Vector3 here = transform().position();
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
        backAttackObj =
            battle::Spawn(res->backAttackMessage, here + ClassTool::AddArrow3d(h, -0.9f), h, kBackAttackLife);
        break;
      }
      case damage::Message::None:
        break;
    }
  }
  if (o.backAttack) d.damege = -o.lifeChange;
  if (o.damaged) Damege(nullptr, o.lifeChange);
  if (o.showNumber) {
    damegePlus = o.number;
    if (res)
      if (GameObject* view = battle::Spawn(res->damegeViewPrefab, here, camera, kEffectLife))
        if (auto* number = view->GetComponent<damegeView>()) number->SetDamage(o.number);
  }
  if (o.sound >= 0) ClassTool::Se(o.sound);
}

void ball::Damege(const Collision2D* collision, int damege) {
  BattleHost* director = host();
  damage::LifeState s;
  s.life = life;
  s.maxLife = maxLife;
  s.hokakuRitu = hokakuRitu;
  s.clearFlag = director && director->Cleared();
  s.mutekiTime = mutekiTime;
  s.enemySide = !PlayerSide();
  s.hasCaptureObj = static_cast<bool>(captureObj);
  s.enemyAction = enemyAction;
  damage::LifeOutcome o = damage::ApplyLifeChange(s, damege);
  if (!o.applied) return;

  if (SpriteRenderer* sr = mySr.get()) sr->color = kRed;
  for (const Ref<GameObject>& bar : {bossLifeObj, bossLifeBackObj})
    if (GameObject* g = bar.get()) g->SetActive(true);
  for (const Ref<Renderable>& r : {lifeBarRenderer, lifeBarBackRenderer})
    if (Renderable* renderer = r.get()) renderer->SetEnabled(true);

  set_Life(o.life);
  hitDamege = damege;
  hitTime = 0.5f;
  if (o.wake) {
    enemyAction = EnemyAction::Find;
    if (director && !director->Roster().empty()) tgtBall = director->Roster()[0];
  }
  if (SpriteRenderer* tint = rd.get()) tint->color = kRed;
  resourcesData* res = resourcesData::GetInstance();
  if (o.smoke) {
    if (GameObject* smoke = smookObj.get()) smoke->SetActive(true);
    if (o.captureMark && res) {
      baseUnit* mainUnit = director ? director->Followed() : nullptr;
      float h = mainUnit ? mainUnit->transform().rotation() : 0;
      captureObj = battle::Spawn(res->captureMessage, transform().position(), h);
    }
  }
  if (o.dead) {
    ChackLife(collision);
  } else {
    ClassTool::Se(27);
    if (collision && collision->contactCount > 0 && res) {
      Vector2 p = collision->contacts[0].point;
      battle::Spawn(res->hitPrefab, {p.x, p.y, 0}, 0, kEffectLife);
    }
  }
  if (PlayerSide())
    if (TextMesh* text = tmLifeView.get()) text->text = std::to_string(static_cast<int>(life));
}

}  // namespace halvion

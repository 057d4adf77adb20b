/*
 * Each late update rebuilds the arrow list from the host's roster, then draws it with pooled
 * sprites. The roster pass also switches on the enemies' life bars. Positions go from the battle
 * camera's viewport to the interface camera's world units, where the arrows are placed. Outside a
 * battle the list stays empty, so the last loop hides the pictures made so far.
 */
#include "battle/hud/enemy_markers.h"

#include "battle/hud/hud_rules.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"

namespace halvion {

namespace {
const Color kArrowColor{1, 0.35f, 0.35f, 0.9f};  // the enemies' red
}

SpriteRenderer* enemyMarkers::ArrowAt(size_t i) {
  // The pool grows only as far as the index asked for and never shrinks; null means there is no
  // picture to draw with.
  while (pool_.size() <= i) {
    GameObject* o = world().CreateGameObject("enemyArrow");
    if (!o) return nullptr;
    o->SetLayer(Layers::NameToLayer("UI"));
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite("battleui/edgeArrow");
    sr->color = kArrowColor;
    sr->sortingLayerName = "GUI";
    sr->sortingOrder = 9;
    pool_.push_back(sr);
  }
  return pool_[i].get();
}

void enemyMarkers::LateUpdate() {
  shown_.clear();
  BattleHost* host = FindBattleHost(world());
  Camera* view = host ? host->BattleCamera() : nullptr;
  Camera* ui = host ? host->InterfaceCamera() : nullptr;
  bool battle = host && view && ui && host->Fighting();
  if (battle) {
    Vector2 half{ui->orthographicSize * ui->aspect(), ui->orthographicSize};
    for (const Ref<baseUnit>& ref : host->Roster()) {
      auto* e = dynamic_cast<ball*>(ref.get());
      if (!e || !e->alive() || e->PlayerSide() || e->life <= 0) continue;
      // The bar over the unit: on from the start for every enemy; sight shows or hides it.
      for (const Ref<GameObject>& bar : {e->bossLifeObj, e->bossLifeBackObj})
        if (GameObject* g = bar.get(); g && !g->activeSelf()) g->SetActive(true);
      // The bars are handled before this test, so an unseen enemy still has its bar objects
      // activated but gets no arrow.
      if (!e->lookFlag || !e->renderer || !e->renderer->enabled()) continue;
      Vector3 v = view->WorldToViewportPoint(e->transform().position());
      // Turns viewport 0 to 1 into an offset from the centre: with half.x = 4, v.x = 1.25 gives
      // 0.75 * 2 * 4 = 6, beyond the right edge at 4.
      Vector2 p{(v.x - 0.5f) * 2 * half.x, (v.y - 0.5f) * 2 * half.y};
      if (auto a = hud::ArrowToward(p, half, kMargin)) shown_.push_back({a->position, a->heading});
    }
  }
  Vector3 centre = ui ? ui->transform().position() : Vector3{};
  for (size_t i = 0; i < shown_.size(); ++i)
    if (SpriteRenderer* sr = ArrowAt(i)) {
      sr->SetEnabled(true);
      sr->transform().SetPosition({centre.x + shown_[i].position.x, centre.y + shown_[i].position.y, 0});
      sr->transform().SetRotation(shown_[i].heading);
    }
  for (size_t i = shown_.size(); i < pool_.size(); ++i)
    if (SpriteRenderer* sr = pool_[i].get()) sr->SetEnabled(false);
}

}  // namespace halvion

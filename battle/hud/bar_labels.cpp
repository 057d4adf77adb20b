/*
 * Keeps the bar figures and their labels in step with the craft the bars show. The first late
 * update that finds a battle host looks up the scene's texts by name and adds labels to them,
 * holding the results in refs. Each update then refreshes the labels' wording and visibility
 * before it writes the figures, so the labels stay current even when there is no craft to read.
 */
#include "battle/hud/bar_labels.h"

#include "battle/hud/hud_pieces.h"
#include "battle/hud/hud_rules.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"
#include "ui/class_tool_text.h"

namespace halvion {

namespace {
TextMesh* SceneText(World& w, const char* name) {
  GameObject* o = w.Find(name);
  return o ? o->GetComponent<TextMesh>() : nullptr;
}
// Labels over the ratings: small, the ratings' own light blue.
constexpr int kLabelSize = 14;
constexpr float kLabelRise = 0.17f;  // world units above the rating
// The bar labels sit before the bars: from the figure after a bar back past the bar's length.
constexpr float kBarLabelBack = -3.05f;
}  // namespace

void barLabels::LateUpdate() {
  World& w = world();
  BattleHost* host = FindBattleHost(w);
  if (!host) return;
  // The flag is set before the lookups, so they run once: a text missing at that moment stays null
  // here and gets no label.
  if (!made_) {
    made_ = true;
    life_ = SceneText(w, "lifeView");
    ap_ = SceneText(w, "Score");
    guardNumber_ = SceneText(w, "def1Per");
    evadeNumber_ = SceneText(w, "def2Per");
    auto label = [&](const Ref<TextMesh>& number, const char* name) -> TextMesh* {
      TextMesh* n = number.get();
      if (!n) return nullptr;
      return hud::AddText(n->gameObject(), name, {0, kLabelRise, 0}, kLabelSize, n->color);
    };
    guardLabel_ = label(guardNumber_, "guardLabel");
    evadeLabel_ = label(evadeNumber_, "evadeLabel");
    // Like `label`, but set to the left of the figure and anchored at its own left edge, so the
    // labels start at the same offset whatever their length.
    auto before = [&](const Ref<TextMesh>& number, const char* name) -> TextMesh* {
      TextMesh* n = number.get();
      if (!n) return nullptr;
      TextMesh* t = hud::AddText(n->gameObject(), name, {kBarLabelBack, 0, 0}, kLabelSize, n->color);
      if (t) {
        t->anchor = TextAnchor::MiddleLeft;
        t->alignment = TextAlignment::Left;
      }
      return t;
    };
    lifeLabel_ = before(life_, "lifeLabel");
    apLabel_ = before(ap_, "apLabel");
  }
  lifeLabel = ClassTool::JpEn("耐久", "LIFE");
  apLabel = "AP";
  guard = ClassTool::JpEn("防御", "GUARD");
  evade = ClassTool::JpEn("回避", "EVADE");
  for (auto [t, s] : {std::pair{guardLabel_.get(), &guard}, std::pair{evadeLabel_.get(), &evade},
                      std::pair{lifeLabel_.get(), &lifeLabel}, std::pair{apLabel_.get(), &apLabel}}) {
    if (!t) continue;
    t->text = *s;
    // Shown with the figure it names (the battle interface hides them in the stage select).
    if (auto* number = t->gameObject().transform().parent()) {
      // A figure whose text is missing or disabled hides its label as well.
      auto* r = number->gameObject().GetComponent<TextMesh>();
      t->SetEnabled(r && r->enabled());
    }
  }
  ball* craft = hud::BarCraft(*host);
  // Without a craft the figures keep their last text.
  if (!craft) return;
  life = hud::OfMax(craft->life, craft->maxLife);
  ap = hud::OfMax(static_cast<float>(craft->Ap), static_cast<float>(craft->MaxAp));
  if (TextMesh* t = life_.get()) t->text = life;
  if (TextMesh* t = ap_.get()) t->text = ap;
  // The cast drops the fraction: a rating of 37.9 reads "37".
  if (TextMesh* t = guardNumber_.get()) t->text = std::to_string(static_cast<int>(craft->bougyoRitu));
  if (TextMesh* t = evadeNumber_.get()) t->text = std::to_string(static_cast<int>(craft->kaihiRitu));
}

}  // namespace halvion

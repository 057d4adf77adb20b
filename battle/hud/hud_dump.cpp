/*
 * Gathers the HUD's state into one JSON object, from the components on the director's object and
 * from its roster. A component's keys appear only when that component is present, so a reader must
 * allow for missing ones. The enemy bars come from the roster instead and are written every time,
 * as an empty array when no unit qualifies.
 */
#include "battle/hud/hud_dump.h"

#include <nlohmann/json.hpp>

#include "battle/hud/bar_labels.h"
#include "battle/hud/button_captions.h"
#include "battle/hud/enemy_markers.h"
#include "battle/hud/message_stack.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "ui/s_button.h"

namespace halvion {

nlohmann::json HudDump(BattleHost& director) {
  nlohmann::json j;
  if (auto* labels = director.GetComponent<barLabels>()) {
    j["lifeLabel"] = labels->lifeLabel;
    j["apLabel"] = labels->apLabel;
    j["life"] = labels->life;
    j["ap"] = labels->ap;
    j["guardLabel"] = labels->guard;
    j["evadeLabel"] = labels->evade;
  }
  if (auto* captions = director.GetComponent<buttonCaptions>()) {
    j["keyboard"] = captions->keyboard;
    nlohmann::json buttons = nlohmann::json::object();
    for (const buttonCaptions::Caption& c : captions->captions()) {
      SButton* b = c.source.get();
      TextMesh* t = c.text.get();
      // A caption whose button has gone gets no entry; one without a visible text stays, with an
      // empty caption.
      if (!b) continue;
      buttons[c.button] = {
          {"caption", t && t->enabled() ? t->text : ""},
          {"enabled", b->Enable()},
          {"shown", b->sr && b->sr->enabled()},
          {"scale", {b->transform().localScale.x, b->transform().localScale.y}},
      };
    }
    j["buttons"] = buttons;
  }
  if (auto* markers = director.GetComponent<enemyMarkers>()) {
    nlohmann::json arrows = nlohmann::json::array();
    for (const enemyMarkers::Arrow& a : markers->arrows())
      arrows.push_back({{"position", {a.position.x, a.position.y}}, {"heading", a.heading}});
    j["enemyArrows"] = arrows;
  }
  if (auto* stack = director.GetComponent<messageStack>()) {
    nlohmann::json messages = nlohmann::json::array();
    // Boxes hold half extents, so sizes are doubled: a half width of 1.5 is written as 3.
    for (const messageStack::Shown& m : stack->shown())
      messages.push_back({{"text", m.text},
                          {"banner", m.banner},
                          {"position", {m.box.centre.x, m.box.centre.y}},
                          {"size", {2 * m.box.half.x, 2 * m.box.half.y}}});
    j["messages"] = messages;
  }
  nlohmann::json bars = nlohmann::json::array();
  for (const Ref<baseUnit>& ref : director.Roster()) {
    auto* e = dynamic_cast<ball*>(ref.get());
    // The cast gives null for an empty ref as well as for a unit that is no ball, so one test
    // covers both.
    if (!e || !e->alive() || e->PlayerSide()) continue;
    GameObject* bar = e->bossLifeObj.get();
    // The object must be active and the renderer enabled for the bar to count as shown. The width
    // is the bar's horizontal scale, 0 without a bar.
    bool shown = bar && bar->activeInHierarchy() && e->lifeBarRenderer && e->lifeBarRenderer->enabled();
    bars.push_back({{"shown", shown}, {"width", bar ? bar->transform().localScale.x : 0.0f}});
  }
  j["enemyBars"] = bars;
  return j;
}

}  // namespace halvion

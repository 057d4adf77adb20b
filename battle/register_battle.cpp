/*
 * Ties the battle's components to the registry and turns a running battle into JSON. The
 * registration covers the director, the units, the stage and the HUD. The dump finds the director
 * in the world, writes its turn and pause state, then its living units, and adds the shots and HUD
 * parts built by their own dump functions.
 */
#include "battle/register_battle.h"

#include <nlohmann/json.hpp>

#include "battle/control/battle_layout.h"
#include "battle/director/main.h"
#include "battle/hud/bar_labels.h"
#include "battle/hud/button_captions.h"
#include "battle/hud/enemy_markers.h"
#include "battle/hud/first_battle_guide.h"
#include "battle/hud/hud_dump.h"
#include "battle/hud/message_stack.h"
#include "battle/hud/result_line.h"
#include "battle/hud/sight_beam.h"
#include "battle/shots/common_shot.h"
#include "battle/shots/shot_dump.h"
#include "battle/stage/banners.h"
#include "battle/stage/stage_lr.h"
#include "battle/units/amy.h"
#include "battle/units/ball.h"
#include "platform/content/registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "ui/select_buttons.h"

namespace halvion {

void RegisterBattleComponents(ComponentRegistry& registry) {
  // Here main is the battle director's class in this namespace, not the program's entry function.
  main::Bind(registry);

  // The name is a string apart from the class, so renaming a class does not change the name it is
  // registered under.
  registry.Register<battleLayout>("battleLayout");
  registry.Register<barLabels>("barLabels");
  registry.Register<buttonCaptions>("buttonCaptions");
  registry.Register<enemyMarkers>("enemyMarkers");
  registry.Register<messageStack>("messageStack");
  registry.Register<sightBeam>("sightBeam");

  ball::Bind(registry);

  Amy::Bind(registry);
  stageLR::Bind(registry);
  Encount::Bind(registry);
  registry.Register<bar>("bar");
  registry.Register<enemyTrun>("enemyTrun");
  registry.Register<resultLine>("resultLine");
  registry.Register<firstBattleGuide>("firstBattleGuide");
}

nlohmann::json BattleDump(World& world) {
  main* director = world.FindObjectOfType<main>();
  // No director means no battle: the result is JSON null, not an empty object.
  if (!director) return nullptr;
  nlohmann::json j;
  j["stagenumber"] = director->stagenumber;
  j["level"] = director->level;
  j["Trun"] = director->Trun;
  j["maxTrun"] = director->maxTrun;
  j["ballnumber"] = director->ballnumber;
  j["ismenu"] = director->ismenu;
  j["isstarted"] = director->isstarted;
  j["ispause"] = director->ispause;
  j["clearFlag"] = director->clearFlag;
  nlohmann::json roster = nlohmann::json::array();
  for (const Ref<baseUnit>& u : director->allBalls) {
    baseUnit* unit = u.get();
    // Empty refs and dead units are skipped, so an index in the dumped roster can differ from the
    // one in allBalls.
    if (!unit || !unit->alive()) continue;
    nlohmann::json e;
    // Some fields exist only on a ball. Other units get 0 for them, so each entry has the same
    // keys.
    auto* craft = dynamic_cast<ball*>(unit);
    // The object's name stands in when the unit is no ball or has no template name.
    e["template"] = craft && !craft->templateName.empty() ? craft->templateName : unit->gameObject().name;
    e["Type"] = unit->Type;
    e["No"] = unit->No;
    e["life"] = unit->life;
    e["maxLife"] = unit->maxLife;
    e["Ap"] = unit->Ap;
    e["MaxAp"] = craft ? craft->MaxAp : 0;
    Vector3 p = unit->transform().position();
    e["position"] = {p.x, p.y};
    e["heading"] = unit->transform().eulerAngles().z;
    e["enemyAction"] = craft ? static_cast<int>(craft->enemyAction) : 0;
    e["defAction"] = craft ? static_cast<int>(craft->defAction) : 0;
    e["lookFlag"] = unit->lookFlag;
    roster.push_back(e);
  }
  j["roster"] = roster;
  j["shots"] = world.FindObjectsOfType<commonShot>().size();
  j["liveShots"] = LiveShotsDump(world);
  // The director is itself the BattleHost that HudDump reads.
  j["hud"] = HudDump(*director);
  return j;
}

}  // namespace halvion

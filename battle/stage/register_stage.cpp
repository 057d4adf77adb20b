/*
 * Puts the stage components into the content registry and turns the present state of a stage into
 * JSON. The dump searches the world for blocks, coins and timed objects, and takes the meteors
 * from the battle host. It only reads, and the sections are there even when nothing was found.
 */
#include "battle/stage/register_stage.h"

#include "battle/stage/block.h"
#include "battle/stage/coin.h"
#include "battle/stage/decorations.h"
#include "battle/stage/meteor_shower.h"
#include "battle/stage/time_lost.h"
#include "battle/units/battle_host.h"
#include "platform/content/registry.h"
#include "platform/scene/world.h"

namespace halvion {

void RegisterStageObjects(ComponentRegistry& registry) {
  block::Bind(registry);
  coin::Bind(registry);
  TimeLost::Bind(registry);
  BindDecorations(registry);
  MeteorShower::Bind(registry);
}

nlohmann::json StageDump(World& world) {
  nlohmann::json j;
  nlohmann::json blocks = nlohmann::json::array();
  // Blocks that are no longer alive are left out, so the list holds just the obstacles still in
  // play.
  for (block* b : world.FindObjectsOfType<block>()) {
    if (!b->alive()) continue;
    Vector3 p = b->transform().position();
    blocks.push_back({{"name", b->gameObject().name},
                      {"kind", stage::BlockKindName(b->kind())},
                      {"life", b->life},
                      {"position", {p.x, p.y}}});
  }
  j["blocks"] = blocks;
  nlohmann::json coins = nlohmann::json::array();
  for (coin* c : world.FindObjectsOfType<coin>()) {
    if (!c->alive()) continue;
    Vector3 p = c->transform().position();
    coins.push_back(
        {{"item", static_cast<int>(c->item)}, {"coinType", c->coinType}, {"position", {p.x, p.y}}});
  }
  j["coins"] = coins;
  nlohmann::json timed = nlohmann::json::array();
  // TimeLost::Appear switches its object off when its time is up, so this search passes true,
  // unlike the two above, to list the "gone" ones as well.
  for (TimeLost* t : world.FindObjectsOfType<TimeLost>(true))
    timed.push_back({{"name", t->gameObject().name},
                     {"startTime", t->startTime},
                     {"time", t->time},
                     {"state", TimeLost::StateName(t->state())}});
  j["TimeLost"] = timed;
  nlohmann::json meteors = nlohmann::json::array();
  // Without a host the array stays empty. Emptied references are skipped too, so a place in this
  // array need not match the place in Meteors().
  if (BattleHost* host = FindBattleHost(world))
    for (const Ref<GameObject>& o : host->Meteors())
      if (GameObject* m = o.get()) {
        Vector3 p = m->transform().position();
        meteors.push_back({p.x, p.y});
      }
  j["meteoObj"] = meteors;
  return j;
}

}  // namespace halvion

#include "battle/stage/register_stage.h"

#include "battle/stage/block.h"
#include "battle/stage/coin.h"
#include "battle/stage/decorations.h"
#include "battle/stage/time_lost.h"
#include "platform/content/registry.h"
#include "platform/scene/world.h"

namespace halvion {

void RegisterStageObjects(ComponentRegistry& registry) {
  block::Bind(registry);
  coin::Bind(registry);
  TimeLost::Bind(registry);
  BindDecorations(registry);
}

nlohmann::json StageDump(World& world) {
  nlohmann::json j;
  nlohmann::json blocks = nlohmann::json::array();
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
  for (TimeLost* t : world.FindObjectsOfType<TimeLost>(true))
    timed.push_back({{"name", t->gameObject().name},
                     {"startTime", t->startTime},
                     {"time", t->time},
                     {"state", TimeLost::StateName(t->state())}});
  j["TimeLost"] = timed;
  return j;
}

}  // namespace halvion

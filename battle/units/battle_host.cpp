#include "battle/units/battle_host.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace halvion {

BattleHost* FindBattleHost(World& world) {
  if (GameObject* o = world.Find("main"))
    if (auto* host = o->GetComponent<BattleHost>()) return host;
  return world.FindObjectOfType<BattleHost>();
}

}  // namespace halvion

#include "battle/units/battle_host.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace halvion {

namespace {
// The director found on "main" this frame: the HUD pieces, stage objects and shots ask for
// it many times a frame, and each look-up walks every object by name.
struct FoundHost {
  uint32_t world = 0;
  uint64_t frame = 0;
  Ref<BattleHost> host;
};
FoundHost g_found;

// Still what a fresh look-up by name would give: alive, its object active and named "main".
bool StillFound(World& world) {
  if (g_found.world != world.serial() || g_found.frame != world.time().frameCount) return false;
  BattleHost* h = g_found.host.get();
  if (!h) return false;
  GameObject& o = h->gameObject();
  return !o.destroyRequested() && o.activeInHierarchy() && o.name == "main";
}
}  // namespace

BattleHost* FindBattleHost(World& world) {
  if (StillFound(world)) return g_found.host.get();
  if (GameObject* o = world.Find("main"))
    if (auto* host = o->GetComponent<BattleHost>()) {
      g_found = {world.serial(), world.time().frameCount, host};
      return host;
    }
  return world.FindObjectOfType<BattleHost>();
}

}  // namespace halvion

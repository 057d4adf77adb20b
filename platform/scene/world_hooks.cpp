// The lifecycle hooks as the world calls them, each guarded: a hook that throws is logged
// with its object and component type, and the game goes on.
#include "platform/scene/hook_guard.h"
#include "platform/scene/world.h"

namespace halvion {

void World::Wake(Component& c) {
  c.awoken_ = true;
  // Off without an OnDisable: it never had its OnEnable.
  if (!RunHook(
          c, "Awake", [&c] { c.Awake(); }, HookFailure::CallerSwitchesOff))
    c.enabled_ = false;
}

void World::CallOnEnable(Component& c) {
  RunHook(c, "OnEnable", [&c] { c.OnEnable(); });
}

void World::CallOnDisable(Component& c) {
  RunHook(
      c, "OnDisable", [&c] { c.OnDisable(); }, HookFailure::GoesOn);
}

void World::CallOnDestroy(Component& c) {
  RunHook(
      c, "OnDestroy", [&c] { c.OnDestroy(); }, HookFailure::GoesOn);
}

}  // namespace halvion

/*
 * Looks the director up by name on each call; a missing world, object or component counts as not
 * in stage select.
 */
#include "ui/stage_select_mode.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace halvion {

GameObject* FindDirector() {
  World* world = World::Current();
  return world ? world->Find("main") : nullptr;
}

bool InStageSelect(const GameObject* director) {
  auto* mode = director ? director->GetComponent<StageSelectMode>() : nullptr;
  return mode && mode->isMenu();
}

}  // namespace halvion

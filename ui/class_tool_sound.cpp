/*
 * Passes play and stop requests to the current sound manager, and skips them when Instance() gives
 * none.
 */
#include "ui/class_tool_sound.h"

#include "ui/sound_manager.h"

namespace halvion::ClassTool {

void Se(int se) {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlaySE(se);
}

void StopSe() {
  if (SoundManager* manager = SoundManager::Instance()) manager->StopSE();
}

}  // namespace halvion::ClassTool

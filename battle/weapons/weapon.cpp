/*
 * Resets a slot's firing clock and steps it by the current frame time.
 */
#include "battle/weapons/weapon.h"

#include "platform/scene/time.h"

namespace halvion {

void weapon::Init() {
  reloadTime = 0;
  interval = 0;
  oneShot = 1;
  shotCount = 0;
}

void weapon::Update(float rate) { Update(rate, Time::deltaTime()); }

}  // namespace halvion

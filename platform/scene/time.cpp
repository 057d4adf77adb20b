/*
 * Reads and adjusts the clock of whichever world is current, looked up afresh on each call;
 * setters do nothing without one.
 */
#include "platform/scene/time.h"

#include "platform/scene/world.h"

namespace halvion::Time {
namespace {
// With no world the idle state answers, so timeScale reads 1 and fixedDeltaTime 0.02, not zero.
const TimeState& State() {
  static const TimeState idle;
  World* w = World::Current();
  return w ? w->time() : idle;
}
}  // namespace

float deltaTime() { return State().deltaTime; }
float unscaledDeltaTime() { return State().unscaledDeltaTime; }
float fixedDeltaTime() { return State().fixedDeltaTime; }
void SetFixedDeltaTime(float seconds) {
  // A zero or negative step is ignored and the old one stays, whereas SetTimeScale turns negatives
  // into 0.
  if (World* w = World::Current(); w && seconds > 0) w->time().fixedDeltaTime = seconds;
}
float timeScale() { return State().timeScale; }
void SetTimeScale(float scale) {
  if (World* w = World::Current()) w->time().timeScale = scale < 0 ? 0 : scale;
}
float time() { return static_cast<float>(State().time); }
float unscaledTime() { return static_cast<float>(State().unscaledTime); }
float realtimeSinceStartup() {
  World* w = World::Current();
  return w ? static_cast<float>(w->realtimeSinceStartup()) : 0.0f;
}
uint64_t frameCount() { return State().frameCount; }

}  // namespace halvion::Time

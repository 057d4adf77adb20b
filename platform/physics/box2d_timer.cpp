// Box2D times each step and island for its profile, reading the clock several times per island
// (every shot is an island). The game never reads that profile, so these take the place of
// Box2D's own timer: defined in the program, a shared Box2D finds them first; the step then
// reads no clock. Physics2D's constructor names BindQuietBox2DTimer so a static link keeps
// this file.
#include "platform/physics/box2d_timer.h"

#include <box2d/b2_timer.h>

b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

namespace halvion::physics {
bool BindQuietBox2DTimer() { return true; }
}  // namespace halvion::physics

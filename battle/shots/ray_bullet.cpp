/*
 * Fades its object out from the moment it starts and destroys it when the tween completes, so no
 * separate timer is needed.
 */
#include "battle/shots/ray_bullet.h"

#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace halvion {

void RayBullet::Start() {
  Tween::AlphaTo(gameObject(), 0, {.time = kFade, .easetype = EaseType::easeOutBounce, .onComplete = [this] {
                                     CompleteHandler();
                                   }});
}

void RayBullet::CompleteHandler() { world().Destroy(&gameObject()); }

}  // namespace halvion

/*
 * Opens the caption to full height in 0.6 s, and on completion starts the endless swing towards
 * 1.1 times width.
 */
#include "ui/message_in.h"

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween.h"

namespace halvion {

void MessageIn::Start() {
  Ref<GameObject> self(&gameObject());
  Tween::ScaleTo(gameObject(), Axes{.y = 1},
                 {.time = 0.6f, .easetype = EaseType::easeInOutBounce, .onComplete = [self] {
                    // The object may be destroyed before the first tween completes, hence the
                    // check.
                    if (GameObject* o = self.get())
                      Tween::ScaleTo(
                          *o, Vector3{1.1f, 1, 1},
                          {.time = 1.7f, .easetype = EaseType::easeOutBack, .looptype = LoopType::pingPong});
                  }});
}

}  // namespace halvion

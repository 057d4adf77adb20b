/*
 * Chains two tweens: the height opens first, and its completion callback starts the looping shake.
 */
#include "ui/titol_message.h"

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween.h"

namespace halvion {

void TitolMessage::Start() {
  // The callback runs later, so it holds a Ref to recheck and its own copy of the amount.
  Ref<GameObject> self(&gameObject());
  const float amount = shake;
  Tween::ScaleTo(
      gameObject(), Axes{.y = 1},
      {.time = 0.6f, .delay = daly, .easetype = EaseType::easeInOutBounce, .onComplete = [self, amount] {
         if (GameObject* o = self.get())
           Tween::ShakePosition(*o, {amount, 0, 0}, {.time = 1, .looptype = LoopType::loop});
       }});
}

}  // namespace halvion

/*
 * Tweens the bar in a loop and, on the first frame the pointer is up, calls the stored action with
 * the bar's height plus 1, then destroys its own object. The action must be set before that frame,
 * or nothing fires.
 */
#include "battle/hud/gauge.h"

#include "battle/units/base_unit.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace halvion {

void gauge::Start() {
  if (!bar) {
    if (GameObject* scene = world().Find("bar")) {
      bar = scene;
    } else if (Transform* child = transform().Find("bar")) {
      bar = &child->gameObject();
    }
  }
  if (GameObject* b = bar.get())
    Tween::ScaleTo(*b, Axes{.y = 1.0f},
                   {.time = 1, .easetype = EaseType::easeInOutBounce, .looptype = LoopType::loop});
}

void gauge::SetAction(baseUnit* a, const TemplateRef& b) {
  bullet = b;
  // Held as a Ref and looked up at release, so a unit that has gone by then means no shot.
  Ref<baseUnit> unit = a;
  action = [unit](const TemplateRef& shot, float time) {
    if (baseUnit* u = unit.get()) u->CallPowerAction(shot, time);
  };
}

void gauge::Update() {
  if (fired_ || Input::GetMouseButton(0)) return;
  fired_ = true;
  // A bar at 0.4 gives 1.4; no bar gives 1.
  float charge = bar ? bar->transform().localScale.y : 0;
  if (action) action(bullet, charge + 1);
  world().Destroy(&gameObject());
}

}  // namespace halvion

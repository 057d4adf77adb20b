/*
 * Shows a marker on a unit: Start sets up the size tween and the timed removal, then each Update
 * grows the marker and places it again. It goes when its unit is gone or after kLife, whichever
 * comes first.
 */
#include "battle/shots/lockon.h"

#include "battle/units/base_unit.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"
#include "state/class_tool_vectors.h"

namespace halvion {

lockon& lockon::On(GameObject& marker) {
  if (auto* mark = marker.GetComponent<lockon>()) return *mark;
  return *marker.AddComponent<lockon>();
}

void lockon::Start() {
  transform().localScale = {2, 2, 1};
  Tween::ScaleTo(gameObject(), Vector3{1, 1, 1}, {.time = 1, .onComplete = [this] { onCompleteHandler(); }});
  world().Destroy(&gameObject(), kLife);
  Place();  // on its unit from the first picture
}

void lockon::onCompleteHandler() {
  Tween::ScaleTo(gameObject(), Axes{.x = 0},
                 {.time = 1.5f, .easetype = EaseType::easeInBack, .looptype = LoopType::loop});
}

void lockon::Update() {
  aa += 2 * Time::deltaTime();
  // aa reaches 1 after half a second; from then on the scale is left to the tweens.
  if (aa <= 1) transform().localScale = {aa, aa, 1};
  Place();
}

void lockon::Place() {
  // marked_ tells a marker still waiting for its unit, which stays, from one whose unit has gone,
  // which is removed.
  if (lockonBall) marked_ = true;
  baseUnit* target = lockonBall.get();
  if (!target || !target->alive()) {
    if (marked_) world().Destroy(&gameObject());
    return;
  }
  Vector3 at = target->transform().position();
  transform().SetPosition(at);
  if (baseUnit* owner = parent.get())
    transform().SetRotation(ClassTool::GetArrow(owner->transform().position(), at) * ClassTool::kRadToDeg);
}

}  // namespace halvion

/*
 * Answers a component's questions through its object and world, and passes its state changes on to
 * them. The object pointer is null until the component is added, so most of these calls need that
 * first.
 */
#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace halvion {

World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name; }
const std::string& Component::tag() const { return object_->tag; }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }
bool Component::alive() const { return !destroyed_ && !object_->destroyRequested(); }

void Component::SetFrameIdle(bool idle) {
  if (idle == frameIdle_) return;
  frameIdle_ = idle;
  if (object_) object_->world().MarkFrameIdle(*this, idle);
}

void Component::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // The new flag is already stored, so a component switched before Awake or on an inactive object
  // keeps it without a hook call here.
  if (destroyed_ || !awoken_ || !object_->activeInHierarchy()) return;
  if (on)
    OnEnable();
  else
    OnDisable();
}

RoutineId Component::StartCoroutine(Routine routine) {
  return world().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { world().StopRoutine(id); }
void Component::StopAllCoroutines() { world().StopRoutines(*this); }

}  // namespace halvion

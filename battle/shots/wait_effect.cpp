/*
 * Counts physics steps while copying the firing unit's pose each frame, then swaps itself for the
 * released shot.
 */
#include "battle/shots/wait_effect.h"

#include <nlohmann/json.hpp>

#include "battle/units/base_unit.h"
#include "platform/scene/world.h"
#include "state/class_tool_vectors.h"
#include "ui/class_tool_sound.h"

namespace halvion {

void waitEffect::FixedUpdate() {
  commonShot::FixedUpdate();
  // The test comes before the increment, so a waitTime of 60 releases in the 61st step and 0 in
  // the first. Testing for equality keeps a later step from releasing again.
  if (count == waitTime) Release();
  ++count;
}

void waitEffect::Release() {
  World& w = world();
  const float h = transform().rotation();
  if (!clasterPrefab.empty())
    if (GameObject* o = w.Instantiate(clasterPrefab.name, transform().position(), 0)) {
      if (auto* s = o->GetComponent<commonShot>()) {
        // The released shot flies at its own speed but takes its side and firing unit from this
        // one.
        s->acc = ClassTool::AddArrow(h, s->speed);
        s->type = type;
        s->parent = parent;
        if (s->playSE != -1) ClassTool::Se(s->playSE);
      }
      o->transform().SetRotation(h);
      w.Destroy(o, kReleasedLife);
    }
  w.Destroy(&gameObject());
}

void waitEffect::Update() {
  // Rides on the firing unit until it lets go.
  if (baseUnit* p = parent.get()) {
    // If the unit is gone, the last copied pose stays and becomes the release point and heading.
    const Transform& t = p->transform();
    transform().SetPosition(t.position());
    transform().SetRotation(t.rotation());
  }
}

void waitEffect::DumpState(nlohmann::json& out) const {
  out["count"] = count;
  out["waitTime"] = waitTime;
}

}  // namespace halvion

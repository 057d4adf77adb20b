#pragma once
// What the shots that stay with their unit (beam, blade, slash, barrier, chain, ray) ask of
// the craft that fired them.
#include "battle/shots/common_shot.h"
#include "battle/units/ball.h"
#include "state/class_tool_vectors.h"

namespace halvion::shots {

// The firing unit when it is a craft still in play, else null.
inline ball* ParentCraft(const commonShot& s) {
  auto* craft = dynamic_cast<ball*>(s.parent.get());
  return craft && craft->alive() ? craft : nullptr;
}

// The camera looks `ahead` units in front of the firing craft.
inline void FocusAhead(ball& craft, float ahead) {
  Transform& t = craft.transform();
  craft.SetViewPoint(t.position() + ClassTool::AddArrow3d(t.rotation(), ahead));
}

// Pushes the craft along its heading; the push joins the forces of its next physics step.
inline void DragForward(ball& craft, float force) {
  craft.acc += ClassTool::AddArrow(craft.transform().rotation(), force);
}

}  // namespace halvion::shots

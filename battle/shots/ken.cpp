/*
 * Holds a spinning shot on the craft that fired it and pushes that craft twice, at set-up and in
 * the first Update that finds it.
 */
#include "battle/shots/ken.h"

#include <nlohmann/json.hpp>

#include "battle/shots/parent_craft.h"
#include "platform/scene/time.h"

namespace halvion {

namespace {
constexpr float kFocusAhead = 1;
}

void Ken::SetUp() {
  r = 0;
  StartCoroutine(WaitAndOver());
  if (ball* craft = shots::ParentCraft(*this)) shots::DragForward(*craft, kStartPush);
}

void Ken::Update() {
  ball* craft = shots::ParentCraft(*this);
  if (craft) {
    if (!fst) {
      fst = true;
      shots::DragForward(*craft, kDrag);
    }
    transform().SetPosition(craft->transform().position());
    shots::FocusAhead(*craft, kFocusAhead);
  }
  // Runs without a craft too, so the blade spins on where it last was. A frame of 0.02 s adds 20
  // degrees.
  transform().localRotation = r;
  r += kSpin * Time::deltaTime();
}

void Ken::DumpState(nlohmann::json& out) const {
  out["r"] = r;
  out["fst"] = fst;
}

}  // namespace halvion

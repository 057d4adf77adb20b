/*
 * A shield shot that rides on the craft that fired it and spins there. The first Update that finds
 * the craft remembers its own barrier count, every such Update fills the count up again, and
 * OnDestroy uses the remembered value to take the surplus away. WaitAndOver, started in SetUp,
 * ends it after lostTime.
 */
#include "battle/shots/barrier.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/shots/parent_craft.h"
#include "battle/units/spawn.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace halvion {

namespace {
constexpr float kPulseAlpha = 0.3f;
constexpr float kPulse = 0.3f;  // seconds
}  // namespace

void Barrier::SetUp() {
  r = 0;
  StartCoroutine(WaitAndOver());
  if (pattern == 1) Wipe();
  Tween::AlphaTo(gameObject(), kPulseAlpha, {.time = kPulse, .looptype = LoopType::loop});
}

void Barrier::Wipe() {
  battle::Spawn(speedPr, {0, 0, 0}, 0, kWipeEffect);
  for (commonShot* s : world().FindObjectsOfType<commonShot>())
    if (s != this) s->Lost();
}

void Barrier::Update() {
  if (ball* craft = shots::ParentCraft(*this)) {
    if (!fst) {
      fst = true;
      // Must be read before kShield is written below, or before_ would hold 4.
      before_ = craft->barrier;
    }
    transform().SetPosition(craft->transform().position());
    craft->barrier = kShield;
  }
  transform().localRotation = r;
  r += kSpin * Time::deltaTime();
}

void Barrier::OnDestroy() {
  // The shield leaves with the barrier: the craft keeps no more than it had of its own.
  if (!fst) return;
  // With 2 before, a count of 4 goes back to 2, while 1 stays 1.
  if (ball* craft = shots::ParentCraft(*this)) craft->barrier = std::min(craft->barrier, before_);
}

void Barrier::DumpState(nlohmann::json& out) const {
  out["pattern"] = pattern;
  out["r"] = r;
  const ball* craft = fst ? shots::ParentCraft(*this) : nullptr;
  out["barrier"] = craft ? craft->barrier : 0;
}

}  // namespace halvion

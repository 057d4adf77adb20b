/*
 * Launches a missile with one force, then turns it on each physics step by a torque proportional
 * to the turn still wanted.
 */
#include "battle/shots/m_missile.h"

#include <nlohmann/json.hpp>

#include "battle/shots/flight_steps.h"
#include "battle/units/base_unit.h"
#include "platform/physics/rigidbody2d.h"
#include "state/class_tool_vectors.h"

namespace halvion {

void MMissile::SetUp() {
  flight::Launch(*this);
  StartCoroutine(WaitAndOver());
}

void MMissile::Steer(Rigidbody2D& body) {
  baseUnit* target = lockon.get();
  float turn = target ? ClassTool::Homing(target->transform(), transform(), kTurnLimit) : 0;
  // The limit caps the torque at 18 x 22 = 396. Without a target it is 0, which does not stop spin
  // already gained.
  body.AddTorque(kTurnGain * turn);
}

void MMissile::DumpState(nlohmann::json& out) const {
  out["count"] = count;
  const baseUnit* target = lockon.get();
  out["target"] = target ? nlohmann::json(target->gameObject().name) : nlohmann::json();
}

}  // namespace halvion

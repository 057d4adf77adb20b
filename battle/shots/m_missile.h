#pragma once
// The multi lock-on missile: pushed along its heading every physics step and turned by torque
// toward its own `lockon` target (set by the firing pattern), so it swings round in an arc.
#include "battle/shots/flight_steps.h"

namespace halvion {

class MMissile : public PushedShot {
 public:
  static constexpr float kTurnGain = 18;   // torque per degree of turn still wanted
  static constexpr float kTurnLimit = 22;  // degrees of turn asked for at most

  // A puff lasting 3 s every other step.
  MMissile() : PushedShot(true, {.every = 2, .life = 3}) {}

  void DumpState(nlohmann::json& out) const override;

 protected:
  void SetUp() override;
  void Steer(Rigidbody2D& body) override;
};

}  // namespace halvion

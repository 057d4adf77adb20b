#pragma once
// The guided missile: pushed along its heading every physics step and turned to the commanded
// heading `rot`, which steers toward the firing craft's lock-on target at most `homing`
// degrees per steering step (one every 0.03 s). Without a target it flies straight.
#include "battle/shots/flight_steps.h"

namespace halvion {

class Missile : public PushedShot {
 public:
  // Seconds of game time one steering step stands for.
  static constexpr float kSteerStep = 0.03f;

  // `rot`: the commanded heading, degrees; a puff lasting 1 s every other step.
  Missile() : PushedShot(true, {.every = 2, .life = 1}) {}

  float homing = 18;
  float force = 80;  // kept for templates; the missile does not use it
  float deltaTime = 0;

  void Update() override;
  void DumpState(nlohmann::json& out) const override;

 protected:
  void SetUp() override;
  void Steer(Rigidbody2D& body) override;

 private:
  flight::CameraFollow camera_;
};

}  // namespace halvion

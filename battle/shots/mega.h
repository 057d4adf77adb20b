#pragma once
// The mega missile: pushed along its heading, its spin stopped every physics step and turned
// by an impulse `rot` that steers toward the firing craft's lock-on target (at most `homing`
// degrees, times `force` and the frame time).
#include "battle/shots/flight_steps.h"

namespace halvion {

class Mega : public PushedShot {
 public:
  static constexpr int kSmokeEvery = 12;  // physics steps between puffs

  // `rot`: the turning impulse; puffs lasting 3 s that ride along on the missile.
  Mega() : PushedShot(false, {.every = kSmokeEvery, .life = 3, .attach = true}) {}

  float homing = 18;
  float force = 80;

  void Update() override;
  void DumpState(nlohmann::json& out) const override;

 protected:
  void SetUp() override;
  void Steer(Rigidbody2D& body) override;

 private:
  flight::CameraFollow camera_;
};

}  // namespace halvion

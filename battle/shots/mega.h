#pragma once
// The mega missile: pushed along its heading, its spin stopped every physics step and turned
// by an impulse `rot` that steers toward the firing craft's lock-on target (at most `homing`
// degrees, times `force` and the frame time).
#include "battle/shots/common_shot.h"
#include "battle/shots/flight_steps.h"

namespace halvion {

class Mega : public commonShot {
 public:
  static constexpr int kSmokeEvery = 12;  // physics steps between puffs

  float rot = 0;  // turning impulse
  TemplateRef smookPrefab;
  int count = 0;  // physics steps
  float homing = 18;
  float force = 80;

  void FixedUpdate() override;
  void Update() override;
  void DumpState(nlohmann::json& out) const override;

 protected:
  void SetUp() override;

 private:
  flight::CameraFollow camera_;
};

}  // namespace halvion

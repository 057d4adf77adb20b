#pragma once
// The guided missile: pushed along its heading every physics step and turned to the commanded
// heading `rot`, which steers toward the firing craft's lock-on target at most `homing`
// degrees per steering step (one every 0.03 s). Without a target it flies straight.
#include "battle/shots/common_shot.h"
#include "battle/shots/flight_steps.h"

namespace halvion {

class Missile : public commonShot {
 public:
  // Seconds of game time one steering step stands for.
  static constexpr float kSteerStep = 0.03f;

  float rot = 0;  // commanded heading, degrees
  TemplateRef smookPrefab;
  int count = 0;  // physics steps
  float homing = 18;
  float force = 80;  // kept for templates; the missile does not use it
  float deltaTime = 0;

  void FixedUpdate() override;
  void Update() override;
  void DumpState(nlohmann::json& out) const override;

 protected:
  void SetUp() override;

 private:
  flight::CameraFollow camera_;
};

}  // namespace halvion

#pragma once
// The cluster bomb: launched once, it counts its physics steps and from the 42nd on releases
// a fragment (a copy of `clasterPrefab`, a short timed bomb thrown in a random direction)
// every third step until its life ends.
#include "battle/shots/common_shot.h"
#include "battle/shots/flight_steps.h"

namespace halvion {

class claster : public commonShot {
 public:
  static constexpr int kQuietSteps = 40;  // no fragment up to this step
  static constexpr int kEvery = 3;        // then one on every step that is a multiple of this
  static constexpr float kFragmentLife = 6;

  TemplateRef clasterPrefab;
  int count = 0;  // physics steps

  void FixedUpdate() override;
  void Update() override;
  void DumpState(nlohmann::json& out) const override;

 protected:
  void SetUp() override;

 private:
  void Release();
  int released_ = 0;
  flight::CameraFollow camera_;
};

}  // namespace halvion

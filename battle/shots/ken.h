#pragma once
// The spinning blade: it sits on the firing unit, turns 1000 degrees a second and, in its
// first frame, drags the unit forward.
#include "battle/shots/common_shot.h"

namespace halvion {

class Ken : public commonShot {
 public:
  static constexpr float kStartPush = 1;  // forward force added at creation
  static constexpr float kDrag = 100;     // forward force added in the first frame
  static constexpr float kSpin = 1000;    // degrees per second

  float r = 0;       // spin angle, degrees
  bool fst = false;  // the forward drag has been given

  void Update() override;
  void DumpState(nlohmann::json& out) const override;

 protected:
  void SetUp() override;
};

}  // namespace halvion

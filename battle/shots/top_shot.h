#pragma once
// The top-view bullet: launched once and flying straight like the plain bullet, while the
// camera looks a little ahead of the firing craft instead of following the shot.
#include "battle/shots/common_shot.h"
#include "battle/shots/flight_steps.h"

namespace halvion {

class TopShot : public commonShot {
 public:
  static constexpr float kLookAhead = 1;  // world units in front of the craft

  void Update() override;

 protected:
  void SetUp() override;

 private:
  flight::CameraFollow camera_;
};

}  // namespace halvion

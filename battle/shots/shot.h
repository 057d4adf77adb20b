#pragma once
// The plain bullet: launched once along its heading, it flies straight until it strikes
// something or its life time ends. With `autoTaget` it turns toward the firing unit's target
// at creation (at most 100 degrees, leading a moving target); a boss part's shot turns toward
// the player's craft.
#include "battle/shots/common_shot.h"

namespace halvion {

class ball;

class Shot : public commonShot {
 public:
  // The camera follows a craft's shot this long, then goes back to the acting craft while
  // the shot flies on.
  static constexpr float kCameraFollow = 0.8f;  // seconds

  bool autoTaget = false;

  void Update() override;

 protected:
  void SetUp() override;

 private:
  // The firing craft's target, or the player's craft for a boss part's shot.
  baseUnit* AimTarget();
  void AimAtTarget();
  Ref<ball> craft_;  // the parent when it is a craft (the camera follows its shots)
  float flown_ = 0;  // seconds since launch
};

}  // namespace halvion

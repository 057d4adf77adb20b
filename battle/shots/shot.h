#pragma once
// The plain bullet: launched once along its heading, it flies straight until it strikes
// something or its life time ends. With `autoTaget` it turns toward the firing unit's target
// at creation (at most 100 degrees, leading a moving target).
#include "battle/shots/common_shot.h"

namespace halvion {

class ball;

class Shot : public commonShot {
 public:
  bool autoTaget = false;

  void Update() override;

 protected:
  void SetUp() override;

 private:
  void AimAtTarget();
  Ref<ball> craft_;  // the parent when it is a craft (the camera follows its shots)
};

}  // namespace halvion

#pragma once
// The plain bullet: launched once along its heading, it flies straight until it strikes
// something or its life time ends. With `autoTaget` it turns toward the firing unit's target
// at creation (at most 100 degrees, leading a moving target).
#include "battle/shots/common_shot.h"

namespace halvion {

class Shot : public commonShot {
 public:
  bool autoTaget = false;

  void Update() override;

 protected:
  void SetUp() override;

 private:
  void AimAtTarget();
};

}  // namespace halvion

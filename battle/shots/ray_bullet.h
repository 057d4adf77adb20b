#pragma once
// One drawn segment of a ray: it fades out in 1 s (bouncing) and removes its object.
#include "platform/scene/component.h"

namespace halvion {

class RayBullet : public Component {
 public:
  static constexpr float kFade = 1;  // seconds

  void Start() override;
  // The fade has ended.
  void CompleteHandler();
};

}  // namespace halvion

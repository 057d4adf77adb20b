#pragma once
// Showcase: switches the image effects of its object on one at a time, in turns on the
// scene's clock (each for `period` seconds, then the next; after the last, the first again).
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace halvion {

class CameraEffect;

class EffectCycle : public Component {
 public:
  // Seconds each turn lasts.
  float period = 2;
  // Component type names of effects on this object, one per turn; "" is a turn with none.
  // Effects of other types on the object are left as they are.
  std::vector<std::string> effects{"BlurEffect", "NoiseEffect", "TwirlEffect"};

  void Start() override;
  void Update() override;
  // The turn the clock is in (an index into `effects`).
  int turn() const { return turn_; }

 private:
  std::string TypeOf(const CameraEffect& effect) const;
  int turn_ = -1;
};

}  // namespace halvion

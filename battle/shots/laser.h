#pragma once
// The beam that stays on its unit: it follows the firing unit's position and heading and
// vanishes by a scale tween chosen by `anm` (0 shrinks its length, 1 to 3 its width).
#include <vector>

#include "battle/shots/common_shot.h"
#include "platform/tween/tweens.h"

namespace halvion {

class laser : public commonShot {
 public:
  int anm = 0;  // vanishing style 0 to 3; other values keep the beam until its life ends

  void Update() override;
  // One strike per object in the beam's life: what leaves the beam and comes back is not
  // struck again.
  void OnTriggerEnter2D(const Collision2D& c) override;
  // The vanishing tween has ended: the beam goes.
  void CompleteHandler();
  void DumpState(nlohmann::json& out) const override;

 protected:
  void SetUp() override;

 private:
  void Follow();
  void StartVanishing();
  std::vector<Ref<GameObject>> struck_;  // what the beam has struck
};

}  // namespace halvion

#pragma once
// The slash: a short cut in front of the unit with its effect; in its first frame it drags
// the unit forward into it.
#include "battle/shots/common_shot.h"

namespace halvion {

class slash : public commonShot {
 public:
  static constexpr float kDrag = 100;  // forward force added in the first frame

  bool fst = false;  // the forward drag has been given

  void Update() override;
  void DumpState(nlohmann::json& out) const override;

 protected:
  void SetUp() override;
};

}  // namespace halvion

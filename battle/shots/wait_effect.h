#pragma once
// The delayed shot: it rides on the firing unit (showing its effect there) and after
// `waitTime` physics steps releases a copy of `clasterPrefab` along its heading, then goes.
#include "battle/shots/common_shot.h"

namespace halvion {

class waitEffect : public commonShot {
 public:
  static constexpr float kReleasedLife = 6;  // seconds the released shot lives at most

  TemplateRef clasterPrefab;
  int count = 0;  // physics steps
  int waitTime = 60;

  void FixedUpdate() override;
  void Update() override;
  void DumpState(nlohmann::json& out) const override;

 private:
  void Release();
};

}  // namespace halvion

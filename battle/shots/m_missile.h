#pragma once
// The multi lock-on missile: pushed along its heading every physics step and turned by torque
// toward its own `lockon` target (set by the firing pattern), so it swings round in an arc.
#include "battle/shots/common_shot.h"

namespace halvion {

class MMissile : public commonShot {
 public:
  static constexpr float kTurnGain = 18;   // torque per degree of turn still wanted
  static constexpr float kTurnLimit = 22;  // degrees of turn asked for at most

  float rot = 0;
  TemplateRef smookPrefab;
  int count = 0;  // physics steps

  void FixedUpdate() override;
  void DumpState(nlohmann::json& out) const override;

 protected:
  void SetUp() override;
};

}  // namespace halvion

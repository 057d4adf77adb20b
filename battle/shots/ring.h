#pragma once
// The boomerang ring: thrown spinning with an eighth of its launch force, then pulled every
// physics step. A player-side ring is pulled back toward its thrower; an enemy's homes on the
// thrower's target and never flies faster than kMaxEnemySpeed.
#include "battle/shots/common_shot.h"

namespace halvion {

class ring : public commonShot {
 public:
  static constexpr float kSpin = 420;            // torque at the throw
  static constexpr float kThrow = 0.125f;        // share of `acc` given as the throw impulse
  static constexpr float kMaxEnemySpeed = 4.9f;  // world units per second

  float count = 0;  // age, seconds

  void FixedUpdate() override;
  void Update() override;
  void DumpState(nlohmann::json& out) const override;

 protected:
  void SetUp() override;
};

}  // namespace halvion

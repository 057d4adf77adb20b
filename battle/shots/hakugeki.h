#pragma once
// The self-propelled bullet: never launched, it moves itself every frame by its `pattern`:
//   0 (and above 7) straight, 1 accelerating, 2 a pause then a dash at the craft's lock-on
//   target, 3 slowing to a stop at 3 s and coming back, 4 weaving, 5 a bomb that goes off at
//   once, 6 offers nearby units of other armies to change sides, 7 repairs nearby units of the
//   thrower's own army (6 and 7 act in their first frame and vanish).
#include "battle/shots/common_shot.h"
#include "battle/shots/flight_steps.h"

namespace halvion {

class hakugeki : public commonShot {
 public:
  static constexpr float kStepDivisor = 50;  // a frame moves the shot by acc x frame time / this
  static constexpr float kDashTurn = 80;     // pattern 2: degrees of turn toward the target at most
  static constexpr float kReach = 1.2f;      // patterns 6 and 7: how far they act
  static constexpr float kWeave = 20;        // pattern 4: degrees either side

  int pattern = 0;
  float count = 0;  // age used by the patterns, seconds

  void Update() override;
  void DumpState(nlohmann::json& out) const override;

 protected:
  void SetUp() override;

 private:
  void Move(Vector2 step);
  // Patterns 6 and 7: turns over (or repairs) the units in reach, then removes the shot.
  void ActOnArmies(bool turnOver);
  bool acted_ = false;  // patterns 5 to 7 act once
  flight::CameraFollow camera_;
};

}  // namespace halvion

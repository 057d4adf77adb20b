#pragma once
// The barrier: while it lives it sits on the firing craft and keeps the craft's shield count
// at 4, so every hit on the craft is absorbed. Pattern 1 also wipes every other shot in the
// scene, of both sides, when it appears.
#include "battle/shots/common_shot.h"

namespace halvion {

class Barrier : public commonShot {
 public:
  static constexpr int kShield = 4;           // hits absorbed, kept up every frame
  static constexpr float kSpin = 400;         // degrees per second
  static constexpr float kWipeEffect = 0.5f;  // seconds the wipe effect stays

  int pattern = 0;      // 1: wipe all shots at creation
  float r = 0;          // spin angle, degrees
  bool fst = false;     // set once it has a craft to shield
  TemplateRef speedPr;  // wipe effect

  void Update() override;
  void OnDestroy() override;
  void DumpState(nlohmann::json& out) const override;

 protected:
  void SetUp() override;

 private:
  void Wipe();
  int before_ = 0;  // the craft's own shield count when the barrier came
};

}  // namespace halvion

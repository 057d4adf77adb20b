#pragma once
// A shot that is never seen: it plays the spray move on the unit that fired it (three fixed
// frames, then the spray effect attached for 3 s) and keeps the camera just ahead of it.
#include "battle/shots/common_shot.h"

namespace halvion {

class pail : public commonShot {
 public:
  static constexpr float kSprayLife = 3;
  void SetUp() override;
  void Update() override;
  void CompleteHandler();

 private:
  Routine Spray();
};

}  // namespace halvion

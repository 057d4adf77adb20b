#pragma once
// The stage results: the stage number, the reward counted into the shown total tick by tick, the
// captures, messages for what the win unlocked, and the ways on (the stage select of the battle,
// the hangar, the promotion link once the count is through).
#include <string>

#include "platform/scene/component.h"
#include "screens/results_rules.h"

namespace halvion {

class clear : public Component {
 public:
  bool chageFlag2 = false;  // the reward is counted in; the promotion button shows
  std::string PushTexture = "screens/next";
  std::string BackTexture = "screens/back";
  std::string StgTexture = "screens/promo";
  int ticks = 0;  // count ticks played so far
  float selfPlayTime = 0;

  void Start() override;
  void Update() override;

 private:
  Routine Reward();
};

}  // namespace halvion

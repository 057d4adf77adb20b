#pragma once
// The floating damage number over a struck unit: it shows the running total and shrinks away
// in about 0.9 s (its spawner removes it after 3 s at the latest).
#include "platform/scene/component.h"

namespace halvion {

class damegeView : public Component {
 public:
  void Start() override;
  // Puts the number in front of the battle, in a random warm red.
  void SetDamage(int d);
  void CompleteHandler(const char* message);
};

}  // namespace halvion

#pragma once
// The hit record a shot hands to what it strikes (through SetAcc).
#include "platform/math.h"
#include "state/game_enums.h"

namespace halvion {

struct DamegeInfo {
  int damege = 0;  // damage points before armour
  Vector2 acc;     // knock-back
  int attacker = 0;
  DefAction defAction = DefAction::None;  // the stance that counters this hit

  DamegeInfo() = default;
  DamegeInfo(int d, Vector2 a, DefAction def) : damege(d), acc(a), defAction(def) {}
};

// Something other than a unit that a shot's hit reaches (stage obstacles): it answers SetAcc.
class HitTarget {
 public:
  virtual ~HitTarget() = default;
  virtual void SetAcc(DamegeInfo& d) = 0;
};

}  // namespace halvion

/*
 * Plain threshold rules without state: for a cost of 100, AP 119 is enabled but tinted, 120
 * untinted.
 */
#include "battle/units/unit_rules.h"

namespace halvion::battle {

int FallGold(int type, bool zakoFlag) {
  if (type == 2) return 0;
  return zakoFlag ? 10 : 30;
}

ButtonLook VolleyButtonLook(int ap, int cost) { return {ap >= cost, ap < cost + 20}; }

ButtonLook DefenceButtonLook(int ap) { return {ap >= 300, ap < 320}; }

}  // namespace halvion::battle

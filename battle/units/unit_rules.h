#pragma once
// A craft's own numbers as plain functions: the gold of a fall and the battle buttons' looks.

namespace halvion::battle {

// Gold a fallen enemy earns: a large enemy none, a small one 10, any other 30.
int FallGold(int type, bool zakoFlag);

// How a battle button looks for the AP left: hidden looks are the caller's business.
struct ButtonLook {
  bool enabled = true;
  bool tinted = false;  // shown dim red: little AP left
  bool operator==(const ButtonLook&) const = default;
};
// The primary or sub button for a volley that costs `cost`.
ButtonLook VolleyButtonLook(int ap, int cost);
// The two defence buttons (a stance costs 300).
ButtonLook DefenceButtonLook(int ap);

}  // namespace halvion::battle

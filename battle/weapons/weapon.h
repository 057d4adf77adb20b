#pragma once
// The firing clock of one weapon slot of a unit. It spaces the slot's volleys and counts
// how many it may fire in one turn; every unit refills all five at each turn start.
namespace halvion {

struct weapon {
  int oneShot = 1;       // volleys allowed this turn (copied from the unit after each volley)
  int shotCount = 0;     // volleys fired this turn
  float reloadTime = 0;  // the unit's startReloadTime once the volleys are spent; nothing reads it
  float interval = 0;    // time left until the slot may fire again; ready below 0

  // Turn start: a full slot that becomes ready as soon as its clock runs below 0.
  void Init();
  // Counts `interval` down by the frame time times `rate` (10 for the player's side, so a
  // template's `rapid` of 10 spaces its shots by 1 s).
  void Update(float rate);
  void Update(float rate, float frameTime) { interval -= frameTime * rate; }
  bool Ready() const { return interval < 0 && shotCount < oneShot; }
};

}  // namespace halvion

/*
 * Starts its end routine, launches once, then updates the camera every frame.
 */
#include "battle/shots/top_shot.h"

namespace halvion {

void TopShot::SetUp() {
  StartCoroutine(WaitAndOver());
  flight::Launch(*this);
}

void TopShot::Update() { camera_.Look(*this, flight::AheadOfParent(*this, kLookAhead)); }

}  // namespace halvion

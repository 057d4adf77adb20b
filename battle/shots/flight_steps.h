#pragma once
// Small steps the moving shot behaviours share: the body, the flicker, the camera that
// follows a craft's shot for a moment, and the smoke puffs.
#include "battle/shots/common_shot.h"

namespace halvion {

class Rigidbody2D;
class ball;

namespace flight {

// The shot's physics body, or null.
Rigidbody2D* Body(commonShot& shot);
// The firing unit when it is a craft.
ball* Craft(const commonShot& shot);
// Flips the sign of the x scale (the shot's picture flickers every step).
void Flicker(commonShot& shot);
// Applies the launch force `acc` once.
void Launch(commonShot& shot);
// A smoke puff at the shot, removed after `life` seconds; attached to it when `attach`.
void Puff(commonShot& shot, const TemplateRef& smoke, float life, bool attach = false);
// A point `ahead` units in front of the firing unit, or the shot's own position without one.
Vector3 AheadOfParent(const commonShot& shot, float ahead);

// The camera follows a craft's shot for a moment after launch, then goes back to the acting
// craft while the shot flies on.
class CameraFollow {
 public:
  void Look(const commonShot& shot, Vector3 point);

 private:
  float flown_ = 0;
};

}  // namespace flight
}  // namespace halvion

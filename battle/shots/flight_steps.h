#pragma once
// Small steps the moving shot behaviours share: the body, the flicker, the camera that
// follows a craft's shot for a moment, the smoke puffs, and the missiles' push-and-puff step.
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

// A shot pushed along its heading by `speed` every physics step, steered its own way and
// leaving smoke puffs behind: the missiles.
class PushedShot : public commonShot {
 public:
  float rot = 0;  // what steers it: a heading or a turning impulse, as the missile uses it
  TemplateRef smookPrefab;
  int count = 0;  // physics steps

  // The flicker, the push, the steering, a puff every `every` steps, the count.
  void FixedUpdate() override;

 protected:
  struct Smoke {
    int every = 2;        // physics steps between puffs
    float life = 1;       // seconds a puff lasts
    bool attach = false;  // puffs ride along on the shot
  };
  PushedShot(bool flickers, Smoke smoke) : flickers_(flickers), smoke_(smoke) {}
  // Turns the body after the push.
  virtual void Steer(Rigidbody2D& body) = 0;

 private:
  bool flickers_;
  Smoke smoke_;
};

}  // namespace halvion

#pragma once
// The lock-on marker: it pops in large, shrinks to its size and then pulses, sits on the
// unit it marks (and goes when that unit is gone), turns to face the unit that owns the mark
// and removes itself after kLife seconds.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class baseUnit;
class GameObject;

class lockon : public Component {
 public:
  static constexpr float kLife = 5;  // seconds

  Ref<baseUnit> lockonBall;  // the marked unit
  Ref<baseUnit> parent;      // the unit that owns the mark
  float aa = 0;              // growth factor

  // The marker component of a marker object, added when its template has none.
  static lockon& On(GameObject& marker);

  void Start() override;
  void Update() override;
  // The pulse after the first shrink.
  void onCompleteHandler();

 private:
  // Sits on the marked unit facing the owner; goes once a unit it was given is gone.
  void Place();
  bool marked_ = false;  // a unit has been given to it
};

}  // namespace halvion

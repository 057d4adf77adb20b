#pragma once
// Removes its object once the object's sound has stopped, after SetDestroy was called.
// The pooled player marks the instances it steals with it.
#include "platform/scene/component.h"

namespace halvion {

class AudioBreaker : public Component {
 public:
  bool isDestroy = false;

  void SetDestroy() { isDestroy = true; }
  void Update() override;
};

}  // namespace halvion

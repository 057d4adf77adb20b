#pragma once
// Anything that carries a colour a tween can change (sprite renderers, text meshes, ...).
// Tween::ColorTo and Tween::AlphaTo change every component of the object (and, unless told
// otherwise, of its children) that implements this interface.
#include "platform/math.h"

namespace halvion {

class ITweenColor {
 public:
  virtual ~ITweenColor() = default;
  virtual Color GetTweenColor() = 0;
  virtual void SetTweenColor(Color color) = 0;
};

}  // namespace halvion

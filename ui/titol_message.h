#pragma once
// A caption entrance: after `daly` seconds the caption drops open (its height grows from its
// scene-set scale to 1), then trembles sideways forever.
#include "platform/scene/component.h"

namespace halvion {

class TitolMessage : public Component {
 public:
  float daly = 0;        // seconds before it opens (scene-set)
  float shake = -0.05f;  // sideways tremble, world units

  void Start() override;
};

}  // namespace halvion

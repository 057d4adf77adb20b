#pragma once
// A caption entrance: the caption drops open (its height grows from its scene-set scale to 1),
// then swells and shrinks a little forever.
#include "platform/scene/component.h"

namespace halvion {

class MessageIn : public Component {
 public:
  void Start() override;
};

}  // namespace halvion

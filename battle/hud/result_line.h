#pragma once
// The one line the plain result scenes show: the gold of the clear, or the defeats so far.
#include "platform/scene/component.h"

namespace halvion {

class resultLine : public Component {
 public:
  void Start() override;
};

}  // namespace halvion

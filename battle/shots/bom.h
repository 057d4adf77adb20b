#pragma once
// Marks an object as a bomb for content that looks for one; it has no behaviour.
#include "platform/scene/component.h"

namespace halvion {

class Bom : public Component {};

}  // namespace halvion

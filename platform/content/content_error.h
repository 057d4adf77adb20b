#pragma once
// Broken content: the message names the file and the field.
#include <string>

#include "platform/scene/build_error.h"

namespace halvion {

class ContentError : public BuildError {
 public:
  using BuildError::BuildError;
};

}  // namespace halvion

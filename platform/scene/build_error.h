#pragma once
// Objects that cannot be built as described (broken content, a scene that does not exist).
// The message names the file and the field.
#include <stdexcept>

namespace halvion {

class BuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace halvion

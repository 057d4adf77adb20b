#pragma once
// Broken content: the message names the file and the field.
#include <stdexcept>
#include <string>

namespace halvion {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace halvion

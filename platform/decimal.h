#pragma once
// Plain decimal numbers read from content and scripts, the same on every platform (the web's
// standard library has no from_chars for floating point).
#include <string_view>

namespace halvion {

// Reads a number of the form -12.5e3 at the start of `text` (an optional minus, digits with an
// optional point, an optional exponent; no plus, no leading space, no hexadecimal, no inf or
// nan). The count of characters read, or 0 when `text` does not start with such a number.
size_t ReadDecimal(std::string_view text, double& value);

}  // namespace halvion

#pragma once
// Outside input (a command line, a script, a content file) quoted in a message: in double
// quotes, control bytes, quotes and backslashes escaped, and cut after kQuoteLimit bytes so a
// line of garbage cannot flood the terminal or the log.
#include <cstddef>
#include <string>
#include <string_view>

namespace halvion {

// Bytes of the input a quote shows at most; longer input ends in "..." and its full length.
inline constexpr size_t kQuoteLimit = 200;

std::string QuoteInput(std::string_view text);

}  // namespace halvion

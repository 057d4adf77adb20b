#include "platform/decimal.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace halvion {
namespace {
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
}  // namespace

size_t ReadDecimal(std::string_view text, double& value) {
  size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  size_t digits = 0;
  while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  }
  if (digits == 0) return 0;
  // An exponent counts only when it has digits; otherwise the number ends before the 'e'.
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    size_t e = at + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    size_t start = e;
    while (e < text.size() && IsDigit(text[e])) ++e;
    if (e > start) at = e;
  }
  // The span is plain decimal, so strtod (in the "C" locale the game never changes) reads it whole.
  std::string span(text.substr(0, at));
  value = std::strtod(span.c_str(), nullptr);
  return at;
}

}  // namespace halvion

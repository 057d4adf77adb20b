/*
 * Picks one of two language texts and writes whole numbers with commas.
 */
#include "ui/class_tool_text.h"

#include "platform/system/system.h"

namespace halvion::ClassTool {
// The result refers to one of the arguments, so it must not outlive them.
const std::string& JpEn(const std::string& jp, const std::string& en) {
  return System::IsJapanese() ? jp : en;
}

std::string Grouped(long long value) {
  // Unsigned, so the most negative value has a magnitude too.
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: 1234567 breaks at i = 1 and i = 4,
    // giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}
}  // namespace halvion::ClassTool

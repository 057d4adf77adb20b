#pragma once
// Texts in the player's language.
#include <string>

namespace halvion::ClassTool {
// The Japanese text on a Japanese system, the English one elsewhere.
const std::string& JpEn(const std::string& jp, const std::string& en);
// A number as gold is shown: "#,0", a whole number with its thousands grouped by commas.
std::string Grouped(long long value);
}  // namespace halvion::ClassTool

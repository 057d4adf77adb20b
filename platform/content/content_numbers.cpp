/*
 * Walks a parsed JSON value depth first and stops at the first number that is not finite or lies
 * beyond kMaxContentNumber either way. The recursion shares one path string: each step appends its
 * key or index and cuts it off again when that branch has nothing to report, so on a hit the
 * string still names the field.
 */
#include "platform/content/content_numbers.h"

#include <cmath>

namespace halvion {
namespace {

bool InRange(const nlohmann::json& v) {
  // Tested first because is_number_integer is true of unsigned values too: 18446744073709551615
  // read as int64_t would turn into -1 and pass.
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(kMaxContentNumber);
  if (v.is_number_integer()) return std::llabs(v.get<int64_t>()) <= static_cast<int64_t>(kMaxContentNumber);
  double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= kMaxContentNumber;
}

// The first number out of range under `j`, its path added to `field`.
bool FindOutOfRange(const nlohmann::json& j, std::string& field, std::string& shown) {
  if (j.is_number()) {
    if (InRange(j)) return false;
    shown = j.dump();  // infinity dumps as null
    if (shown == "null") shown = "a number beyond double range";
    return true;
  }
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      size_t before = field.size();
      field += (field.empty() ? "" : ".") + it.key();
      if (FindOutOfRange(it.value(), field, shown)) return true;
      field.resize(before);
    }
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) {
      size_t before = field.size();
      field += "[" + std::to_string(i) + "]";
      if (FindOutOfRange(j[i], field, shown)) return true;
      field.resize(before);
    }
  }
  return false;
}

}  // namespace

std::string CheckContentNumbers(const nlohmann::json& j, const std::string& file) {
  std::string field, shown;
  if (!FindOutOfRange(j, field, shown)) return {};
  return file + ": " + (field.empty() ? std::string("the value") : field) + ": " + shown +
         " is beyond the range a content number may take (at most 1e9 either way)";
}

}  // namespace halvion

/*
 * Converts loop types to and from their spellings. Find lowers the name before comparing, so
 * "PingPong" is accepted too, and whatever Name returns can be read back by Find.
 */
#include <cctype>
#include <string>

#include "platform/tween/tween_params.h"

namespace halvion::Looping {

std::optional<LoopType> Find(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "none") return LoopType::none;
  if (lower == "loop") return LoopType::loop;
  if (lower == "pingpong") return LoopType::pingPong;
  return std::nullopt;
}

std::string_view Name(LoopType type) {
  switch (type) {
    case LoopType::none:
      return "none";
    case LoopType::loop:
      return "loop";
    case LoopType::pingPong:
      return "pingPong";
  }
  // Reached only by a value outside the enum.
  return "none";
}

}  // namespace halvion::Looping

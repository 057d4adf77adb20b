/*
 * Keeps one list of layer names for the whole program, starting as the defaults until Configure
 * replaces it.
 */
#include "platform/render/sorting_layers.h"

#include <algorithm>

namespace halvion::SortingLayers {
namespace {
std::vector<std::string>& Current() {
  static std::vector<std::string> names = Defaults();
  return names;
}
}  // namespace

std::vector<std::string> Defaults() { return {"Back", "Default", "GUI", "Message"}; }

void Configure(std::vector<std::string> names) {
  // IndexOf falls back on "Default", so the list must hold it: {"Back", "GUI"} becomes {"Default",
  // "Back", "GUI"}.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  Current() = std::move(names);
}

const std::vector<std::string>& Names() { return Current(); }

int IndexOf(std::string_view name) {
  const auto& names = Current();
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
  return static_cast<int>(it - names.begin());
}

}  // namespace halvion::SortingLayers

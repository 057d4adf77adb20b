#pragma once
// Sorting layers in drawing order, first drawn first (settings/render.json "sortingLayers").
#include <string>
#include <string_view>
#include <vector>

namespace halvion::SortingLayers {
// The order used until settings say otherwise.
std::vector<std::string> Defaults();
void Configure(std::vector<std::string> names);
const std::vector<std::string>& Names();
// Position in the drawing order; an unknown name draws as "Default" does.
int IndexOf(std::string_view name);
}  // namespace halvion::SortingLayers

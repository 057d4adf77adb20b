#pragma once
// Named layers 0..31. Names come from settings/layers.json ({"layers": ["Default", ...]});
// the unnamed ones read as empty.
#include <string>
#include <string_view>
#include <vector>

namespace halvion::Layers {
void Configure(const std::vector<std::string>& names);  // index = layer number
int NameToLayer(std::string_view name);                 // -1 when unknown
std::string LayerToName(int layer);
// Bit mask of the named layers (unknown names add nothing).
unsigned GetMask(std::initializer_list<std::string_view> names);
}  // namespace halvion::Layers

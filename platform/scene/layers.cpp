/*
 * Keeps one table of 32 layer names for the whole process, starting from built-in defaults;
 * lookups scan it from 0, so a duplicated name resolves to its lowest layer.
 */
#include "platform/scene/layers.h"

#include <array>

namespace halvion::Layers {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

void Configure(const std::vector<std::string>& names) {
  auto& n = Names();
  // Slots beyond the list are blanked, so no earlier name survives; entries past 32 are ignored.
  for (size_t i = 0; i < n.size(); ++i) n[i] = i < names.size() ? names[i] : std::string();
  if (n[0].empty()) n[0] = "Default";
}

int NameToLayer(std::string_view name) {
  const auto& n = Names();
  for (size_t i = 0; i < n.size(); ++i)
    if (!n[i].empty() && n[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Names()[layer];
}

unsigned GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  // With the default names, Water and UI set bits 4 and 5, giving 48.
  for (auto name : names)
    if (int l = NameToLayer(name); l >= 0) mask |= 1u << l;
  return mask;
}

}  // namespace halvion::Layers

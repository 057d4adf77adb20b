#pragma once
// settings/render.json:
//   {"sortingLayers": ["Back", "Default", "GUI", "Message"],   drawing order, first drawn first
//    "fonts": ["/usr/share/fonts/.../ipaexg.ttf", ...]}         font candidates, first that opens
// A broken field is logged (file and field) and its default kept.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace halvion {
void ApplyRenderSettings(const nlohmann::json& settings, const std::string& where);
// Every problem of the settings, one a line, without applying them.
std::vector<std::string> CheckRenderSettings(const nlohmann::json& settings, const std::string& where);
}  // namespace halvion

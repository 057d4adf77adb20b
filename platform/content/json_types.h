#pragma once
// How the plain value types read from content JSON:
//   Vector2 [x, y] or {"x":..,"y":..}; Vector3 [x, y] / [x, y, z] or an object;
//   Color [r, g, b] / [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
#include <nlohmann/json.hpp>

#include "platform/math.h"

namespace halvion {
void from_json(const nlohmann::json& j, Vector2& v);
void to_json(nlohmann::json& j, const Vector2& v);
void from_json(const nlohmann::json& j, Vector3& v);
void to_json(nlohmann::json& j, const Vector3& v);
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Color& c);
}  // namespace halvion

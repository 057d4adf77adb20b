/*
 * Converts vectors and colours to and from JSON; nlohmann's get<T>() finds these functions by
 * argument-dependent lookup. Reading takes several shapes, writing gives a plain array. A shape
 * that fits none goes to Bad, which throws the library's own type_error, so a caller that catches
 * nlohmann::json::exception can add the file and field.
 */
#include "platform/content/json_types.h"

#include <cstdio>
#include <string>

namespace halvion {
namespace {
float Num(const nlohmann::json& j, size_t i) { return j.at(i).get<float>(); }
float Key(const nlohmann::json& j, const char* k, float fallback) {
  return j.contains(k) ? j.at(k).get<float>() : fallback;
}
[[noreturn]] void Bad(const char* what, const nlohmann::json& j) {
  throw nlohmann::json::type_error::create(302, std::string("expected ") + what + ", got " + j.dump(), &j);
}
}  // namespace

void from_json(const nlohmann::json& j, Vector2& v) {
  if (j.is_array() && j.size() == 2)
    v = {Num(j, 0), Num(j, 1)};
  else if (j.is_object())
    v = {Key(j, "x", 0), Key(j, "y", 0)};
  else
    Bad("[x, y]", j);
}
void to_json(nlohmann::json& j, const Vector2& v) { j = nlohmann::json::array({v.x, v.y}); }

void from_json(const nlohmann::json& j, Vector3& v) {
  if (j.is_array() && (j.size() == 2 || j.size() == 3))
    v = {Num(j, 0), Num(j, 1), j.size() == 3 ? Num(j, 2) : 0.0f};
  else if (j.is_object())
    v = {Key(j, "x", 0), Key(j, "y", 0), Key(j, "z", 0)};
  else
    Bad("[x, y, z]", j);
}
void to_json(nlohmann::json& j, const Vector3& v) { j = nlohmann::json::array({v.x, v.y, v.z}); }

void from_json(const nlohmann::json& j, Color& c) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    c = {Num(j, 0), Num(j, 1), Num(j, 2), j.size() == 4 ? Num(j, 3) : 1.0f};
  } else if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // sscanf alone would ignore trailing text, hence the length tests. "#ff8000" reads as 255,
    // 128, 0 with alpha left at 255, which becomes about (1, 0.502, 0, 1).
    bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
              (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
    if (!ok) Bad("\"#rrggbb\" or \"#rrggbbaa\"", j);
    c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  } else if (j.is_object()) {
    // A missing channel counts as 1, so {"a": 0.5} is half-transparent white.
    c = {Key(j, "r", 1), Key(j, "g", 1), Key(j, "b", 1), Key(j, "a", 1)};
  } else {
    Bad("[r, g, b, a]", j);
  }
}
void to_json(nlohmann::json& j, const Color& c) { j = nlohmann::json::array({c.r, c.g, c.b, c.a}); }

}  // namespace halvion

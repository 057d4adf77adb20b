#pragma once
// Every number in a content file is finite and within ±kMaxContentNumber, or the file is
// refused with the field named. Beyond float range a value narrows to infinity, passes a
// ">= 0" check and stops the physics; the bound leaves room for products of a few of them.
#include <nlohmann/json.hpp>
#include <string>

namespace halvion {

// No number the game's content holds comes near this (the largest is about 10^5).
inline constexpr double kMaxContentNumber = 1e9;

// Empty when every number in `j` is in range; else "<file>: <field>: <number> is beyond ..."
// for the first one that is not, the field as a path ("stageData[2].hp").
std::string CheckContentNumbers(const nlohmann::json& j, const std::string& file);

}  // namespace halvion

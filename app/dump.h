#pragma once
// The state the game writes with --dump or a script's dump command: the scene, the clock,
// the player record and whatever sections the game's parts add.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace halvion {
class World;

namespace Dump {
// A named part of the dump, computed when the dump is written.
void AddSection(const std::string& name, std::function<nlohmann::json(World&)> section);
nlohmann::json Build(World& world);
// Writes the dump; false (and a log line) when the file cannot be written.
bool WriteFile(World& world, const std::string& path);
}  // namespace Dump
}  // namespace halvion

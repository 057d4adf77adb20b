#pragma once
// The `name` field of aircraft i's unit (the player's aircraft table), for the unlock texts.
#include <string>

namespace halvion {
class World;
// "" when the table, the template or the field is missing.
std::string AircraftName(World& world, int i);
// Slot i of the aircraft table names a template that exists.
bool AircraftExists(World& world, int i);
}  // namespace halvion

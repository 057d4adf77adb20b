#pragma once
// Content names of the stage objects, and what of them the dump shows.
#include <nlohmann/json.hpp>

namespace halvion {

class ComponentRegistry;
class World;

void RegisterStageObjects(ComponentRegistry& registry);
// Blocks (name, kind, life, position), pickups (item, coinType, position) and timed objects
// (state) of the battle in `world`.
nlohmann::json StageDump(World& world);

}  // namespace halvion

#pragma once
// Content names of the battle's director, units and stage settings, and the battle's dump.
#include <nlohmann/json_fwd.hpp>

namespace halvion {

class ComponentRegistry;
class World;

void RegisterBattleComponents(ComponentRegistry& registry);

// The running battle as the dump shows it: null outside the battle scene.
nlohmann::json BattleDump(World& world);

}  // namespace halvion

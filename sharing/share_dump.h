#pragma once
#include <nlohmann/json_fwd.hpp>

namespace halvion {
class World;
// The share buttons of the scene and the last share handed over; null without a share button.
nlohmann::json ShareDump(World& world);
}  // namespace halvion

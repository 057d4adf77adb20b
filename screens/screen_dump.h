#pragma once
// The screens' part of the --dump: the running screen controller and what it shows (keys in
// the README, "The dump"). Null when no screen controller runs (the battle, the showcase).
#include <nlohmann/json_fwd.hpp>

namespace halvion {
class World;
nlohmann::json ScreenDump(World& world);
}  // namespace halvion

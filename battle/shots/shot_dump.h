#pragma once
// The dump's list of live shots: each one's behaviour, side, position, heading and its own
// state.
#include <nlohmann/json.hpp>
#include <string>

namespace halvion {

class World;
class commonShot;

// The behaviour's class name, such as "Missile" or "ring".
std::string BehaviourName(const commonShot& shot);
nlohmann::json LiveShotsDump(const World& world);

}  // namespace halvion

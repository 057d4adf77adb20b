#pragma once
// The player's control of a craft and the lock-on marker.
namespace halvion {
class ball;
}  // namespace halvion

namespace halvion::control {

// One frame of player control: sticks or keys, AP for movement, the battle buttons.
void InputPlayer(ball& craft, float force);
// Picks the lock-on target and keeps the marker on it.
void Lockon(ball& craft);

}  // namespace halvion::control

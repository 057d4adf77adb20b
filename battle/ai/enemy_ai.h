#pragma once
// The AI of a craft: its step on its own turn, its flight and its sight pass.
namespace halvion {
class ball;
}  // namespace halvion

namespace halvion::ai {

// One AI step: movement AP, capture and stance steps, then the state's step.
void InputEnemy(ball& craft, float force);
// goPos = position + a random offset within +-5 on each axis.
void RandomMove(ball& craft);
// Starts fleeing to a spot hidden from the target.
void Esc(ball& craft);
// Which enemies the player side sees; `wingman` only adds sightings.
void FindEnemy(ball& craft, bool wingman);
// The wingman's target under the AI (and the player's craft in self-play): the first enemy
// within kWingmanReach of the point kWingmanAhead in front of it; the target stays otherwise.
constexpr float kWingmanAhead = 2;
constexpr float kWingmanReach = 22.5f;
void WingmanTarget(ball& craft);

}  // namespace halvion::ai

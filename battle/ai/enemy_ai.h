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

}  // namespace halvion::ai

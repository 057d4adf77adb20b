#pragma once
// The special moves a craft carries (radar, boost, ram, back step, kamikaze, scope, mine, wave).
namespace halvion {
class ball;
}  // namespace halvion

namespace halvion::moves {

void LaderAction(ball& craft);
void KasokuAction(ball& craft);
void TaiatariAction(ball& craft);
void BackstepAction(ball& craft);
void KamikazeAction(ball& craft);
void ScoopAction(ball& craft);
void BlockAction(ball& craft);
void WaveAction(ball& craft);

}  // namespace halvion::moves

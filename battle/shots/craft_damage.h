#pragma once
// A craft receiving a hit and changing its life.
namespace halvion {
class ball;
struct Collision2D;
struct DamegeInfo;
}  // namespace halvion

namespace halvion::damage {

// A hit delivered by a shot or a blast.
void SetAcc(ball& craft, DamegeInfo& d);
// A life change of `damege` (negative heals); the fall when life runs out.
void Damege(ball& craft, const Collision2D* collision, int damege);

}  // namespace halvion::damage

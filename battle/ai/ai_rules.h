#pragma once
// The enemy AI's decisions as plain functions of plain values; ball_ai.cpp gathers the values,
// asks these and applies the answers.
#include "platform/math.h"
#include "state/game_enums.h"

namespace halvion::ai {

// Below maxLife * hokakuRitu a unit can be captured: it burns AP and does nothing else.
inline bool Capturable(float life, float maxLife, float hokakuRitu) { return life < maxLife * hokakuRitu; }

// The once-a-turn stance draw r in 0..3: 1 evades, 0 guards, 2 and 3 take no stance.
DefAction StanceOfDraw(int r);
// AP a stance costs.
inline constexpr int kStanceAp = 300;
// AP a capturable unit burns each frame.
inline constexpr int kCapturableAp = 300;

// Line-cast results: both end units' own bodies are counted.
inline bool FreeLine(int hits) { return hits <= 2; }
// A goal the unit can reach in a line: only its own body lies on the way.
inline bool ReachableGoal(int hitsToGoal) { return hitsToGoal <= 1; }
// A goal the unit can reach in a line and from which the target's line is free (Scan).
inline bool ApproachSpot(int hitsToGoal, int hitsGoalToTarget) {
  return hitsToGoal <= 1 && hitsGoalToTarget <= 2;
}
// The same seen strictly: a cast from a bare point meets no body of its own, so only the
// target may lie on the goal's line (self-play's own search for a spot that sees its target).
inline bool ClearApproachSpot(int hitsToGoal, int hitsGoalToTarget) {
  return hitsToGoal <= 1 && hitsGoalToTarget <= 1;
}
// A goal the unit can reach in a line and from which the target's line is well blocked (Esc).
inline bool HidingSpot(int hitsToGoal, int hitsGoalToTarget) {
  return hitsToGoal <= 1 && hitsGoalToTarget > 3;
}

// The approach state's test for switching to the attack.
struct AttackCheck {
  Cpu cpu = Cpu::Normal;
  Shape shape = Shape::Duende;
  bool inFlag = true;
  float rot = 0;  // the aim of this frame
  float turnSpeed = 8;
  int enemyCount = 0;  // physics steps in the state
  float gap = 0;       // distance from the point attackRange ahead to the target
  int ap = 0;
};
bool ShouldAttack(const AttackCheck& c);
// The approach is stuck: 151 steps without moving 0.01 (turrets never count as stuck that
// way), or 401 steps in any case.
bool FindStuck(Shape shape, int enemyCount, float moved);
inline bool Turret(Shape shape) { return shape == Shape::Cannon || shape == Shape::Toride; }

// d scaled to `force` (zero for a vector too short to have a direction).
Vector2 Toward(Vector2 d, float force);
// The Move push: full force beyond one unit of distance, weaker inside it.
Vector2 MovePush(Vector2 m, float force);
// Move ends at the goal (closer than 0.3) or after 200 steps.
inline bool MoveDone(int enemyCount, float distance) { return enemyCount > 200 || distance < 0.3f; }
// Move is stuck after 131 steps within 0.001 of where it began.
inline bool MoveStuck(int enemyCount, float moved) { return enemyCount >= 131 && moved < 0.001f; }

// A weapon choice that avoids repeating `previous` once: `draw()` gives a pattern, and is
// asked a second time only when the first repeats (the second may repeat).
template <class Draw>
int ChoosePattern(Draw&& draw, int previous) {
  int first = draw();
  return first == previous ? draw() : first;
}

// The point a Doragon or Totugeki unit is drawn to: its world position (x, y + 1) seen from
// the origin, nothing for a turret.
Vector2 ApproachPull(Vector3 position, Shape shape);

// Self-play's aim in the attack: the offset from the heading of the pattern's shot line
// nearest the target's bearing (all angles degrees). Patterns that fire across or behind the
// nose (the diagonals, a back shot) miss a target straight ahead, so the craft turns until one
// of its lines points at the target. Lines that do not turn with the craft count for nothing,
// and a pattern with no line of its own (a bomb, a storm, a burst) gives 0: the nose.
float ShotLineOffset(int waza, float freeShot, float heading, float bearing);
// A turn within this many degrees of the chosen line fires.
inline constexpr float kShotLineTolerance = 6;

// Sight: a unit is always seen when it is player-side, capturable or flashing from a hit.
inline bool AlwaysSeen(bool playerSide, bool capturable, float hitTime) {
  return playerSide || capturable || hitTime >= 0;
}
// Otherwise it is seen inside the view cone when the cast was short (2 or fewer hits) or
// none of its hits was a "block".
inline bool SeenThrough(bool inCone, int hits, bool blockAmongHits) {
  return inCone && (hits < 3 || !blockAmongHits);
}

}  // namespace halvion::ai

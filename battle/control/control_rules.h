#pragma once
// The player's control rules as plain functions: what the two touch sticks and the keys turn
// into (thrust along the heading, side thrust, turn) and what that movement costs in AP.
#include "platform/math.h"
#include "state/game_enums.h"

namespace halvion::control {

// One frame of steering: t along the heading, s to the unit's right, q turns clockwise.
struct Steer {
  float t = 0, s = 0, q = 0;
  bool any() const { return t != 0 || s != 0 || q != 0; }
};

// Move stick: pixels above the anchor times 9, held within [-0.25 f, f] (a Fighter
// [-0.125 f, 1.2 f]).
float StickThrust(float dy, float f, Shape shape);
// Move stick: pixels right of the anchor times 5, within [-0.5 f, 0.5 f].
float StickSide(float dx, float f);
// Turn stick: pixels right of the anchor over 11, within [-turnSpeed, turnSpeed].
float StickTurn(float dx, float turnSpeed);
// The anchor trails a touch that is more than `slack` pixels away by 1/30 of the gap.
Vector2 DriftAnchor(Vector2 anchor, Vector2 touch, float slack);
// A tank turns with its side controls instead of sliding.
void TankTurn(Steer& in, float turnSpeed);

// The stick regions of a screen of width w and height h, positions from the bottom left.
bool InMoveStick(Vector2 p, int w, int h);
bool InTurnStick(Vector2 p, int w, int h);

// What is held this frame on keys and pad (the rows of the key table).
struct Held {
  bool turnRight = false, turnLeft = false;  // E / Q and their pad buttons
  bool left = false, right = false, up = false, down = false;
  float horizontal = 0, vertical = 0, rightHorizontal = 0;  // the named axes
};
// Keys and pad axes, each later rule overriding what it sets.
Steer KeySteer(const Held& held, float f, float turnSpeed, bool tank);

// Pays movement: moveTime gains dt * share * (-moveAp) * 50 and the whole part is returned
// (negative, for UseAp), leaving the fraction in moveTime. share 1 is full input.
int ChargeMoveTime(float& moveTime, float dt, int moveAp, float share = 1);
// The share of full input a steer uses: |t/f| + |s/f| + |2q/turnSpeed|, at most 1.
float SteerShare(const Steer& in, float f, float turnSpeed);

}  // namespace halvion::control

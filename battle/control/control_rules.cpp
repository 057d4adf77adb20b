/*
 * Turns stick offsets or held keys into a Steer and prices that movement in AP. Thrust limits are
 * fractions of the force f, so a larger f raises the ceiling and not the response per pixel. The
 * functions keep no state: the caller holds the anchor and moveTime between frames.
 */
#include "battle/control/control_rules.h"

#include <algorithm>
#include <cmath>

namespace halvion::control {

float StickThrust(float dy, float f, Shape shape) {
  float t = dy * 9;
  if (shape == Shape::Fighter) return std::clamp(t, -0.125f * f, 1.2f * f);
  return std::clamp(t, -0.25f * f, f);
}

float StickSide(float dx, float f) { return std::clamp(dx * 5, -0.5f * f, 0.5f * f); }

float StickTurn(float dx, float turnSpeed) { return std::clamp(dx / 11, -turnSpeed, turnSpeed); }

Vector2 DriftAnchor(Vector2 anchor, Vector2 touch, float slack) {
  Vector2 gap = touch - anchor;
  if (gap.magnitude() <= slack) return anchor;
  return anchor + gap / 30.0f;
}

void TankTurn(Steer& in, float turnSpeed) {
  in.q = std::clamp(in.q + in.s / 25, -turnSpeed, turnSpeed);
  in.s = 0;
}

bool InMoveStick(Vector2 p, int w, int h) { return p.x >= 0 && p.x < w / 2 && p.y >= 0 && p.y < h / 2; }

bool InTurnStick(Vector2 p, int w, int h) {
  return p.x >= w / 2 && p.x < w / 2 + w / 2 && p.y >= 0 && p.y < h / 3;
}

Steer KeySteer(const Held& held, float f, float turnSpeed, bool tank) {
  Steer out;
  if (tank) {
    out.q = turnSpeed * held.horizontal + turnSpeed * held.rightHorizontal;
  } else {
    out.q = turnSpeed * held.rightHorizontal;
    out.s = 0.5f * f * held.horizontal;
  }
  if (held.turnRight) out.q = turnSpeed;
  if (held.turnLeft) out.q = -turnSpeed;
  if (held.left) {
    if (tank)
      out.q = -turnSpeed;
    else
      out.s = -0.5f * f;
  }
  if (held.right) {
    if (tank)
      out.q = turnSpeed;
    else
      out.s = 0.5f * f;
  }
  // Reads the side thrust set above, so it must follow the left and right rules. With f 10, up and
  // right give t 10, full right turn and s cut from 5 to 2.5.
  if (held.up) {
    out.t = f;
    if (out.s < 0) out.q = -turnSpeed;
    if (out.s > 0) out.q = turnSpeed;
    out.s *= 0.5f;
  } else {
    out.t = held.vertical * f;
    if (out.t < 0) out.t *= 0.25f;
  }
  if (held.down) {
    out.t = -0.25f * f;
    if (out.s < 0) out.q = -turnSpeed;
    if (out.s > 0) out.q = turnSpeed;
    out.s = 0;
  }
  return out;
}

int ChargeMoveTime(float& moveTime, float dt, int moveAp, float share) {
  moveTime += dt * share * static_cast<float>(-moveAp) * 50;
  // A total of -1.5 returns -1 and leaves -0.5, so slow movement is still paid for over several
  // frames.
  int whole = static_cast<int>(moveTime);  // toward zero
  moveTime -= static_cast<float>(whole);
  return whole;
}

float SteerShare(const Steer& in, float f, float turnSpeed) {
  float share = 0;
  // A zero force or turn speed adds nothing, which avoids dividing by zero.
  if (f != 0) share += std::fabs(in.t / f) + std::fabs(in.s / f);
  if (turnSpeed != 0) share += std::fabs(2 * in.q / turnSpeed);
  return std::min(share, 1.0f);
}

}  // namespace halvion::control

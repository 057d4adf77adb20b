/*
 * Moves a shot through its transform instead of by forces, choosing the motion each frame from
 * `pattern`. Patterns 1 to 4 use `count` as their clock, while 5 to 7 act a single time, guarded
 * by acted_. Each frame ends with the camera step, whatever the pattern did.
 */
#include "battle/shots/hakugeki.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/units/amy.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "platform/scene/time.h"
#include "state/class_tool_vectors.h"

namespace halvion {

void hakugeki::SetUp() { StartCoroutine(WaitAndOver()); }

void hakugeki::Move(Vector2 step) { transform().Translate(Vector3(step)); }

void hakugeki::Update() {
  flight::Flicker(*this);
  const float dt = Time::deltaTime();
  const float a = dt / kStepDivisor;
  switch (pattern) {
    case 1:
      count += dt;
      Move(acc * a * count);
      break;
    case 2: {
      // The search repeats each frame past 1 s until a target is found. Clearing parent then makes
      // Craft return null, which ends both the aiming and the camera follow.
      if (count > 1) {
        ball* shooter = flight::Craft(*this);
        if (baseUnit* target = shooter ? shooter->lockonBall.get() : nullptr) {
          float h = transform().rotation() + ClassTool::Homing(target->transform(), transform(), kDashTurn);
          transform().SetRotation(h);
          acc = ClassTool::AddArrow(h, speed);
          parent = nullptr;  // the dash is aimed once
        }
      }
      count += dt;
      // The shot speeds up until 1 s, stands still until 1.2 s, then moves on along acc.
      if (count < 1 || count > 1.2f) Move(acc * a * count);
      break;
    }
    case 3:
      count += dt;
      // The factor falls from 1.5 at the start to 0 at 3 s and then turns negative: at 5 s it is
      // -1, so the shot travels back.
      Move(acc * a * 0.5f * (3 - count));
      break;
    case 4:
      count += dt;
      // count serves as radians, so one full weave takes about 6.3 s. The rotation itself is left
      // alone, which keeps the weave centred on one heading.
      acc = ClassTool::AddArrow(transform().rotation() + kWeave * std::sin(count), speed);
      Move(acc * a);
      break;
    case 5:
      if (!acted_) FallTime(0);
      acted_ = true;
      break;
    case 6:
    case 7:
      if (!acted_) ActOnArmies(pattern == 6);
      acted_ = true;
      break;
    default:
      Move(acc * a);
      break;
  }
  camera_.Look(*this, transform().position());
}

void hakugeki::ActOnArmies(bool turnOver) {
  baseUnit* thrower = parent.get();
  BattleHost* director = Host();
  if (thrower && director) {
    Amy* army = thrower->amy.get();
    Vector3 here = transform().position();
    std::vector<Ref<baseUnit>> roster = director->Roster();  // turning over may change it
    for (const Ref<baseUnit>& r : roster) {
      baseUnit* u = r.get();
      if (!u || !u->alive() || u == thrower) continue;
      // With turnOver set, units of the thrower's own army are skipped; without it, units of other
      // armies are.
      if ((u->amy.get() != army) != turnOver) continue;
      if (ClassTool::GetLength(u->transform().position(), here) >= kReach) continue;
      if (turnOver)
        u->TurningOver(army);
      else
        u->Recovery(army);
    }
    thrower->tgtBall = nullptr;
  }
  // Reached without a thrower or host too, so the shot goes even when it could not act.
  Lost();
}

void hakugeki::DumpState(nlohmann::json& out) const {
  out["pattern"] = pattern;
  out["count"] = count;
}

}  // namespace halvion

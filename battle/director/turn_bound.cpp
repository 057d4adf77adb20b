// A turn the computer plays may not last for ever: an enemy that cannot spend its AP would
// hold the battle. The player's own turns are never cut.
#include "battle/control/autoplay.h"
#include "battle/director/main.h"
#include "battle/shots/common_shot.h"
#include "battle/units/ball.h"
#include "platform/scene/world.h"

namespace halvion {

bool main::ComputerTurn() const {
  for (const Ref<baseUnit>& u : allBalls) {
    const baseUnit* unit = u.get();
    if (!unit || unit->No != Trun || unit->Type != 0) continue;
    bool byHand = unit->No == 0 ? !control::Autoplay() : !unit->autoFlag;
    if (byHand) return false;
  }
  return true;
}

void main::WatchTurn(float dt) {
  if (!ComputerTurn()) {
    turnWatch_ = {};
    return;
  }
  int apLeft = 0;
  for (const Ref<baseUnit>& u : allBalls)
    if (const baseUnit* unit = u.get(); unit && unit->No == Trun) apLeft += unit->Ap;
  bool shotFlying = world().FindObjectOfType<commonShot>() != nullptr;
  if (!battle::TurnOverdue(turnWatch_, Trun, apLeft, shotFlying, dt)) return;
  turnWatch_ = {};
  std::vector<Ref<baseUnit>> roster = allBalls;
  for (const Ref<baseUnit>& u : roster)
    if (baseUnit* unit = u.get(); unit && unit->No == Trun) unit->Ap = 0;
  NextTrun();
  for (const Ref<baseUnit>& u : roster)
    if (baseUnit* unit = u.get()) unit->TrunStart(Trun);
}

}  // namespace halvion

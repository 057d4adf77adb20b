// The director as the units' host: turn passing, the wingman's slot, the view point.
#include "battle/director/battle_rules.h"
#include "battle/director/main.h"
#include "battle/units/ball.h"
#include "platform/render/camera.h"
#include "state/class_tool_vectors.h"

namespace halvion {

namespace {
// Every unit of the roster starts turn `trun`. A copy: a fall inside a turn start could
// change the roster.
void StartTurnForAll(const std::vector<Ref<baseUnit>>& allBalls, int trun) {
  std::vector<Ref<baseUnit>> roster = allBalls;
  for (const Ref<baseUnit>& u : roster)
    if (baseUnit* unit = u.get()) unit->TrunStart(trun);
}
}  // namespace

void main::SlotOutOfAp(baseUnit& unit) {
  for (const Ref<baseUnit>& u : allBalls) {
    baseUnit* other = u.get();
    if (other && other != &unit && other->No == unit.No && other->Ap > 0 && !other->destroyed()) return;
  }
  unit.Ap = 0;
  NextTrun();
  StartTurnForAll(allBalls, Trun);
}

void main::BossDown(ball& unit) {
  ballnumber = 1;
  BallDestroyed(&unit);
}

void main::WingmanLost(ball& unit) {
  bool ownTurn = Trun == unit.No;
  InitBall(true);
  battle::Slots s = battle::AfterWingmanLost(maxTrun, Trun);
  maxTrun = s.maxTrun;
  Trun = s.trun;
  // Lost on its own turn: the turn goes on to the player with a proper turn start, or the
  // player would be left holding a turn with the AP of the last one.
  if (ownTurn) StartTurnForAll(allBalls, Trun);
}

void main::PlayerFalling(ball& unit) {
  lockObj = &unit;
  isMuteki = true;
}

void main::OfferViewPoint(Vector3 pos, bool playerSide) {
  if (allBalls.empty()) return;
  baseUnit* first = allBalls[0].get();
  if (!first) return;
  Vector3 firstPos = first->transform().position();
  bool take;
  if (!viewFlag)
    take = ClassTool::GetLength(pos, firstPos) < 3.5f || playerSide;
  else
    take = ClassTool::GetLength(pos, firstPos) < ClassTool::GetLength(viewPoint, firstPos);
  if (!take) return;
  viewPoint = pos;
  scoop = 1;
  viewFlag = true;
}

Camera* main::BattleCamera() const { return mainCamera.get(); }
Camera* main::InterfaceCamera() const { return uiCamera.get(); }

baseUnit* main::Followed() const { return mainBall.get(); }

}  // namespace halvion

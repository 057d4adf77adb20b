// Special moves: radar, boost, ram, back step, self-destruct, long look, mine and the great
// wave. The timed ones run a per-frame routine in `action`; only one runs at a time.
#include <cmath>

#include "battle/moves/move_rules.h"
#include "battle/moves/special_moves.h"
#include "battle/shots/common_shot.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "battle/units/spawn.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"
#include "state/class_tool_vectors.h"
#include "state/common_data.h"
#include "state/resources_data.h"
#include "ui/class_tool_sound.h"
#include "ui/sound_manager.h"

namespace halvion {

namespace {
constexpr float kRadarLife = 7;
constexpr float kArrowDistance = 2;
constexpr float kMineAhead = 0.6f;
constexpr float kMineInterval = 10;

// The end timer of a timed move: removes the flame and frees the action slot.
Routine MoveOver(Ref<ball> self, float seconds) {
  co_await Wait{seconds};
  ball* u = self.get();
  if (!u) co_return;
  if (GameObject* fire = u->fireObj.get()) u->world().Destroy(fire);
  u->fireObj = nullptr;
  u->action = nullptr;
}

Routine KamikazeOver(Ref<ball> self) {
  co_await Wait{moves::kBlastDelay};
  ball* u = self.get();
  if (!u) co_return;
  Ref<commonShot> blast = u->NewShot(TemplateRef{"kamikaze"}, u->transform().position(), 0);
  // The shot sets itself up in its first frame; it goes off right after that.
  co_await NextFrame{};
  if (commonShot* shot = blast.get()) {
    shot->type = 0;
    shot->FallTime(0);
  }
  co_await Wait{moves::kDeathAfterBlast};
  if (ball* after = self.get()) after->PlayerDed();
}

// The flame follows the unit, turned against its motion.
void KeepFlame(ball& u) {
  GameObject* fire = u.fireObj.get();
  if (!fire) return;
  Vector2 v = u.body() ? u.body()->velocity() : Vector2{};
  fire->transform().SetRotation(ClassTool::GetArrow(v, Vector2{}) * ClassTool::kRadToDeg - 90);
  fire->transform().SetPosition(u.transform().position());
}

// Starts a timed move unless one runs: flame, sound, counter, routine and end timer.
void StartTimed(ball& u, const TemplateRef& flame, float& counter, std::function<void()> routine,
                float seconds) {
  if (u.action) return;
  u.fireObj = battle::Spawn(flame, u.transform().position());
  ClassTool::Se(14);
  counter = 0;
  u.action = std::move(routine);
  u.StartCoroutine(MoveOver(Ref<ball>(&u), seconds));
}

TemplateRef Flame(bool ram) {
  commonData* cd = commonData::GetInstance();
  if (!cd) return {};
  return ram ? cd->fire4Prefab : cd->firePrefab;
}

// A timed push along the unit's heading (against it when `backward`), its strength a function of
// the move's counter; the flame is the ram's when `ram`.
void StartPush(ball& u, bool ram, float baseUnit::*counter, float (*push)(float), bool backward,
               float seconds) {
  Ref<ball> self(&u);
  StartTimed(
      u, Flame(ram), u.*counter,
      [self, counter, push, backward] {
        ball* b = self.get();
        if (!b) return;
        KeepFlame(*b);
        Vector2 along = ClassTool::AddArrow(b->transform().rotation(), push(b->*counter));
        if (backward)
          b->acc -= along;
        else
          b->acc += along;
      },
      seconds);
}
}  // namespace

void moves::LaderAction(ball& craft) {
  ClassTool::Se(17);
  Vector3 here = craft.transform().position();
  resourcesData* res = resourcesData::GetInstance();
  if (!res) return;
  battle::Spawn(res->LaderPrefab, here, 0, kRadarLife);
  BattleHost* d = craft.host();
  if (!d) return;
  for (const Ref<baseUnit>& ref : d->Roster()) {
    baseUnit* u = ref.get();
    if (!u || u->Type == 0 || u->life <= 0) continue;
    Vector3 gap = u->transform().position() - here;
    float len = gap.magnitude();
    if (len <= 0) continue;
    Vector3 n = gap / len;
    Vector3 at = here + n * kArrowDistance;
    battle::Spawn(res->laderArrowPrefab, at, ClassTool::GetArrow(at, here) * ClassTool::kRadToDeg);
  }
}

void moves::KasokuAction(ball& craft) {
  StartPush(craft, false, &ball::KasokuCount, moves::BoostPush, false, moves::kBoostSeconds);
}

void moves::TaiatariAction(ball& craft) {
  StartPush(craft, true, &ball::TaiatariCount, moves::BoostPush, false, moves::kBoostSeconds);
}

void moves::BackstepAction(ball& craft) {
  StartPush(craft, false, &ball::KasokuCount, moves::BackStepPush, true, moves::kBackStepSeconds);
}

void moves::KamikazeAction(ball& craft) {
  ClassTool::Se(21);
  craft.StartCoroutine(KamikazeOver(Ref<ball>(&craft)));
}

void moves::ScoopAction(ball& craft) {
  if (BattleHost* d = craft.host()) d->SetScoop(moves::kScoopReach);
  if (GameObject* scope = craft.scoopObj.get()) {
    scope->transform().SetParent(&craft.transform(), false);
    scope->transform().localPosition = {0, 0, 0};
    scope->transform().localRotation = 0;
    scope->SetActive(true);
  }
}

void moves::BlockAction(ball& craft) {
  ClassTool::Se(7);
  if (resourcesData* res = resourcesData::GetInstance())
    battle::Spawn(res->bassPrefab, craft.transform().position() +
                                       ClassTool::AddArrow3d(craft.transform().rotation(), kMineAhead));
  craft.interval = kMineInterval;
  craft.oneShot = 1;
}

void moves::WaveAction(ball& craft) {
  if (SoundManager* s = SoundManager::Instance()) {
    s->StopBGM();
    s->PlayBGM(1);
  }
  ClassTool::Se(45);
  BattleHost* d = craft.host();
  if (!d) return;
  Vector3 here = craft.transform().position();
  for (const Ref<baseUnit>& ref : d->Roster()) {
    baseUnit* u = ref.get();
    if (!u || u == &craft) continue;
    Vector3 gap = u->transform().position() - here;
    float len = ClassTool::GetLength(u->transform().position(), here);
    if (len >= moves::kWaveReach || len <= 0) continue;
    u->AddForce(Vector2{gap.x, gap.y} / len * moves::kWaveImpulse);
  }
}

}  // namespace halvion

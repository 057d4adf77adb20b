// Falls of a unit by its Type, the player side's fall and the defeat, capture, healing, removal.
#include "battle/units/amy.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "battle/units/spawn.h"
#include "battle/units/unit_rules.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/effects/twirl_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/layers.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "state/common_data.h"
#include "state/global_param.h"
#include "state/resources_data.h"
#include "ui/class_tool_sound.h"
#include "ui/sound_manager.h"

namespace halvion {

namespace {
// The screen twists around `v` and unwinds in 0.6 s.
Routine Twirl(Ref<Camera> camera, Vector3 v) {
  // The camera comes as a Ref because the routine holds it across frames; with no camera it ends
  // before adding an effect.
  Camera* cam = camera.get();
  if (!cam) co_return;
  auto* twirl = cam->gameObject().AddComponent<TwirlEffect>();
  Ref<TwirlEffect> effect = twirl;
  // The centre is worked out once in viewport coordinates, so the twist stays at that spot of the
  // screen if the camera moves later.
  Vector3 vp = cam->WorldToViewportPoint(v);
  twirl->center = {vp.x, vp.y};
  twirl->angle = 0;
  // Twenty waits of 0.03 s. The angle climbs by 12 a step to 240, while the radius shrinks from
  // about 0.44 at i = 0 to about 0.02 at i = 19.
  for (int i = 0; i < 20; ++i) {
    co_await Wait{0.03f};
    // The effect is fetched again after each wait, since it may have been destroyed meanwhile.
    TwirlEffect* e = effect.get();
    if (!e) co_return;
    e->angle += 12;
    float r = (20 - i) / 20.0f * 0.4f / 0.9f;
    e->radius = {r, r};
  }
  if (TwirlEffect* e = effect.get()) {
    e->SetEnabled(false);
    e->world().Destroy(e);
  }
}

// Messages take the roll of the followed unit; with nobody followed the roll is 0.
float FollowedRoll(BattleHost* host) {
  baseUnit* followed = host ? host->Followed() : nullptr;
  return followed ? followed->transform().rotation() : 0;
}
}  // namespace

// The fall runs once per unit: dedFlag is set before any other work, so a second hit on the same
// frame returns at the first line. Type then picks the branch, and each branch leads to Lost, at
// once or through a routine.
void ball::ChackLife(const Collision2D*) {
  if (dedFlag || life > 0) return;
  dedFlag = true;
  BattleHost* director = host();
  Vector3 pos = transform().position();
  if (!zakoFlag && director) director->ShakeCamera(0.3f);
  SetViewPoint(pos);
  resourcesData* res = resourcesData::GetInstance();
  commonData* cd = commonData::GetInstance();
  if (director && director->Followed() && res)
    battle::Spawn(res->destMessage, {pos.x, pos.y, pos.z - 1}, FollowedRoll(director), 3);
  // The parting shot must come before the switch, where Lost may already destroy the craft.
  if (utikaesiFlag) CommonWazaAction(prWaza, prBullet);
  set_Life(0);

  switch (Type) {
    case 0:
      PlayerDed();
      if (director) director->LookAt(pos);
      break;
    case 2:
      if (cd) battle::Spawn(cd->explodePrefab, pos, 0, 3);
      // The host gets the unit before Lost destroys it and hears of the roster change after. The
      // other falls keep the same order.
      if (director) director->EnemyDown(*this);
      Lost();
      if (director) director->RosterChanged();
      break;
    case 3:
      StartCoroutine(BossFall(false));
      // The twirl is started on the host, not on the boss: it lasts 0.6 s, while BossFall removes
      // the boss after 0.3 s.
      if (director && director->BattleCamera())
        director->StartCoroutine(Twirl(director->BattleCamera(), pos));
      break;
    case 4:
      if (director && director->BattleCamera())
        director->StartCoroutine(Twirl(director->BattleCamera(), pos));
      StartCoroutine(BossFall(true));
      break;
    default: {
      TemplateRef effect;
      if (zakoFlag) {
        if (res) effect = res->hitPrefab;
      } else {
        if (director) director->LookAt(pos);
        if (Random::Range(0, 4) <= 1) {
          if (res) effect = res->burstPrefab;
        } else if (cd) {
          effect = cd->explodePrefab;
        }
      }
      battle::Spawn(effect, pos, 0, 3);
      // Gold is paid only in this branch; Types 2, 3 and 4 add none here.
      if (GlobalParam* record = GlobalParam::GetInstance())
        record->getGold += battle::FallGold(Type, zakoFlag);
      if (Random::Range(0, 10) == 4 && res) battle::Spawn(res->coinPrefab, pos);
      if (director) director->EnemyDown(*this);
      Lost();
      // The three miniObj spawns use the copied position, as the unit is already given up, and
      // come before RosterChanged so that the notice follows them.
      for (int i = 0; i < 3; ++i) battle::Spawn(miniObj, pos);
      if (director) director->RosterChanged();
      break;
    }
  }
}

// The position is read after the wait, so the blast appears where the boss has drifted to. Past
// Lost only the locals pos and director are used, because the unit itself is being destroyed.
Routine ball::BossFall(bool last) {
  co_await Wait{0.3f};
  Vector3 pos = transform().position();
  if (resourcesData* res = resourcesData::GetInstance()) battle::Spawn(res->bigBangPrefab, pos, 0, 5);
  BattleHost* director = host();
  if (last) {
    if (director) {
      director->ShakeCamera(3);
      director->LastBossDown(*this);
    }
    Lost();
    if (director) director->RosterChanged();
  } else {
    if (director) director->BossDown(*this);
    Lost();
    if (director) {
      director->RosterChanged();
      director->LookAt(pos);
    }
  }
}

// Reached from ChackLife for Type 0 and from touching block2. A unit with No other than 0 is
// simply removed and reported; with No 0 the whole battle is lost through Defeat, which removes
// the unit later.
void ball::PlayerDed() {
  BattleHost* director = host();
  Vector3 pos = transform().position();
  if (commonData* cd = commonData::GetInstance()) battle::Spawn(cd->DestructionPrefab, pos, 0, 3);
  ClassTool::Se(30);
  if (director) director->ShakeCamera(3);
  if (No != 0) {
    Lost();
    if (director) director->WingmanLost(*this);
    return;
  }
  if (director) director->PlayerFalling(*this);
  StartCoroutine(Defeat());
  if (GameObject* flare = redFlare.get()) flare->transform().SetPosition({44, 22, 22});
  if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM();
}

Routine ball::Defeat() {
  // Both values shrink together: 0.02 * 0.3 = 0.006, so slow motion keeps the same number of
  // physics steps per real second.
  Time::SetTimeScale(0.3f);
  Time::SetFixedDeltaTime(0.006f);
  co_await Wait{1.1f};
  if (GlobalParam* record = GlobalParam::GetInstance()) {
    record->overCount += 1;
    record->Save();
  }
  // Time settings are global, so they must be put back here or the next level would run slowed.
  Time::SetTimeScale(1);
  Time::SetFixedDeltaTime(0.02f);
  battle::LoadLevel("gameover");
  Lost();
  if (BattleHost* director = host()) director->RosterChanged();
}

// Called by OnCollisionEnter2D when the player's side touches a living enemy below its
// CaptureThreshold. It bypasses ChackLife, so a capture brings no gold or coin, only the counts
// below.
void ball::Capture() {
  ClassTool::Se(24);
  BattleHost* director = host();
  Vector3 pos = transform().position();
  float roll = FollowedRoll(director);
  battle::Spawn("captureMsg", pos, roll, 8);
  battle::Spawn("Confetti2", pos, roll, 8);
  if (director) director->EnemyDown(*this);
  Lost();
  if (director) director->RosterChanged();
  GlobalParam* record = GlobalParam::GetInstance();
  // The unit is already removed at this point; without a record only the counting is skipped.
  if (!record) return;
  if (commonData* cd = commonData::GetInstance()) {
    const std::string& mine = templateName.empty() ? gameObject().name : templateName;
    // The index in plBalls is also the slot in capture, so the order of plBalls must match the
    // saved counts. The kSlots bound keeps a longer list from writing past the array, and only the
    // first match counts.
    for (size_t i = 0; i < cd->plBalls.size() && i < GlobalParam::kSlots; ++i)
      if (cd->plBalls[i].name == mine) {
        record->capture[i] += 1;
        break;
      }
  }
  // Added even when no name in plBalls matched.
  record->getCap += 1;
}

// Healing stops at maxLife: 80 of 100 plus 50 gives 100. On the player's side FixedUpdate turns
// the green back to white once hitTime is 0 or less.
void ball::Repair(int damege) {
  set_Life(std::min(life + damege, maxLife));
  if (SpriteRenderer* r = rd.get()) r->color = {0, 1, 0, 1};
}

// The unit changes over to group `a`, unless it is already there, is Kotei, or is the catapult of
// its present group.
void ball::TurningOver(Amy* a) {
  if (!a || amy.get() == a || cpu == Cpu::Kotei) return;
  if (Amy* mine = amy.get(); mine && mine->catapult.get() == this) return;
  // A higher cost makes turning rarer: the draw must be 50 or less, about one in two at cost 0 and
  // one in four at cost 100.
  if (Random::Range(0, cost + 100) > 50) return;
  amy = a;
  if (ball* leader = a->catapult.get()) set_MyColor(leader->MyColor());
  // The target was chosen for the old side, so it is dropped.
  tgtBall.reset();
  int layer = Layers::NameToLayer("Busi" + std::to_string(a->No + 1));
  // The layer number is No + 1, so No 0 looks for "Busi1"; an unknown layer leaves the unit on its
  // present one.
  if (layer >= 0) gameObject().SetLayer(layer);
  battle::Spawn("turningMsg", transform().position());
}

void ball::Recovery(Amy* a) {
  if (cpu == Cpu::Kotei) return;
  if (Amy* mine = amy.get(); mine && mine->catapult.get() == this) return;
  set_Life(std::min(life + 100, maxLife));
  // Smoke goes out only when the healed life is back at the capture threshold or above.
  if (life >= CaptureThreshold())
    if (GameObject* smoke = smookObj.get()) smoke->SetActive(false);
  battle::Spawn("Eff_Heal_2_oneShot", transform().position(), 0, 4);
}

// Attached objects are destroyed one by one before the unit; references that are empty or already
// gone are skipped. Clearing action keeps Update from running it again.
void ball::Lost() {
  World& w = world();
  for (GameObject* o : {captureObj.get(), fireObj.get(), lockonObj.get(), baseObj.get(), backFireObj.get(),
                        smookObj.get(), sitoObj.get(), eyeObj.get()})
    if (o) w.Destroy(o);
  action = nullptr;
  w.Destroy(&gameObject());
}

Routine ball::WaitAndLost() {
  co_await Wait{4};
  Lost();
}

}  // namespace halvion

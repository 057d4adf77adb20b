// Player control of a unit on its turn: the touch sticks, keys and pad, the AP for movement
// and the battle buttons; and the lock-on of every unit.
#include <string>

#include "battle/control/autoplay.h"
#include "battle/control/control_rules.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "battle/units/spawn.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "state/class_tool_vectors.h"
#include "state/common_data.h"
#include "state/resources_data.h"
#include "ui/class_tool_sound.h"
#include "ui/s_button.h"

namespace halvion {

namespace {
constexpr float kMoveSlack = 33;  // pixels the move stick's anchor lets a touch wander
constexpr float kTurnSlack = 48;
constexpr int kStanceAp = 300;
constexpr int kTurnEndAp = 2000;
constexpr float kStanceEffectLife = 3;
constexpr float kEvadeMessageLife = 5;
constexpr float kLockonReach = 5;  // a target must lie this near the point ahead
constexpr float kLockonAhead = 2.5f;
constexpr float kWingmanReach = 22.5f;
constexpr float kWingmanAhead = 2;

bool autoplay = false;

// Shows a stick anchor (screen pixels from the bottom left) in the world, turned like the camera.
void ShowAnchor(GameObject* o, Vector2 screen) {
  if (!o) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  o->SetActive(true);
  o->transform().SetPosition(cam->ScreenToWorldPoint({screen.x, screen.y, 10}));
  o->transform().SetRotation(cam->transform().rotation());
}

bool Held(SButton* b) { return b && b->Push(); }
bool Once(SButton* b) { return b && b->OnePush(); }
void Disable(SButton* b) {
  if (b) b->SetEnable(false);
}

control::Held ReadKeys() {
  control::Held h;
  // The pad buttons of these rows are settled in content/settings/input.json (README).
  h.turnRight = Input::GetKey("e") || Input::GetJoystickButton(15);
  h.turnLeft = Input::GetKey("q") || Input::GetJoystickButton(14);
  h.left = Input::GetKey("left") || Input::GetKey("a") || Input::GetJoystickButton(9);
  h.right = Input::GetKey("right") || Input::GetKey("d") || Input::GetJoystickButton(11);
  h.up = Input::GetKey("up") || Input::GetKey("w") || Input::GetJoystickButton(8);
  h.down = Input::GetKey("down") || Input::GetKey("s") || Input::GetJoystickButton(10);
  h.horizontal = Input::GetAxis("Horizontal");
  h.vertical = Input::GetAxis("Vertical");
  h.rightHorizontal = Input::GetAxis("right stick horizontal axis");
  return h;
}

void LogPads() {
  static std::string last;  // written once per pad, not every frame
  for (const std::string& name : Input::GetJoystickNames()) {
    if (name.empty()) continue;
    if (name != last) Log::Info("Cntr:" + name);
    last = name;
    return;
  }
}

// The wingman's rule for a target under the AI: the first enemy near the point ahead.
void AutoTarget(ball& u) {
  BattleHost* d = u.host();
  if (!d) return;
  Transform& t = u.transform();
  Vector3 ahead = t.position() + ClassTool::AddArrow3d(t.rotation(), kWingmanAhead);
  for (const Ref<baseUnit>& ref : d->Roster()) {
    baseUnit* other = ref.get();
    if (other && other->Type != 0 &&
        ClassTool::GetLength(ahead, other->transform().position()) < kWingmanReach) {
      u.tgtBall = other;
      return;
    }
  }
}
}  // namespace

namespace control {
bool Autoplay() { return autoplay; }
void SetAutoplay(bool on) { autoplay = on; }
}  // namespace control

void ball::InputPlayer(float force) {
  BattleHost* d = host();
  if (!d || d->Frozen() || life <= 0) return;
  if (autoplay) {  // self-play: the player's side under the AI, as the automatic wingman
    AutoTarget(*this);
    InputEnemy(force);
    return;
  }
  const float f = force;
  control::Steer in;
  bool touch = Input::GetMouseButton(0);
  bool onMove = false, onTurn = false;
  if (touch) {
    const int w = Screen::width(), h = Screen::height();
    for (int i = 0, n = Input::touchCount(); i < n; ++i) {
      Vector2 p = Input::GetTouch(i).position;
      if (!onMove && control::InMoveStick(p, w, h)) {
        onMove = true;
        if (oldPosLeft == Vector2{0, 0}) oldPosLeft = p;
        in.t = control::StickThrust(p.y - oldPosLeft.y, f, shape);
        in.s = control::StickSide(p.x - oldPosLeft.x, f);
        oldPosLeft = control::DriftAnchor(oldPosLeft, p, kMoveSlack);
        ShowAnchor(uiButton.get(), oldPosLeft);
      } else if (!onTurn && control::InTurnStick(p, w, h)) {
        onTurn = true;
        if (oldPosRight == Vector2{0, 0}) oldPosRight = p;
        in.q = control::StickTurn(p.x - oldPosRight.x, turnSpeed);
        oldPosRight = control::DriftAnchor(oldPosRight, p, kTurnSlack);
        ShowAnchor(uiLRButton.get(), oldPosRight);
      }
    }
    if (shape == Shape::Tank) control::TankTurn(in, turnSpeed);
  } else {
    LogPads();
    in = control::KeySteer(ReadKeys(), f, turnSpeed, shape == Shape::Tank);
    if ((d->FireHeld() || Input::GetKey("space")) && prButton && prButton->Enable()) {
      PrWazaAction();
      Disable(subButton.get());
    }
  }

  if (touch) {
    GameObject* scope = scoopObj.get();
    if ((scope && scope->activeSelf()) || finshCount > 5) in.q *= 0.5f;
  }
  rot -= in.q;
  const float heading = transform().rotation();
  const float hr = heading * ClassTool::kDegToRad;
  acc += ClassTool::AddArrow(heading, in.t) + Vector2{std::cos(hr), std::sin(hr)} * in.s;
  if (in.any()) {
    int pay =
        control::ChargeMoveTime(moveTime, Time::deltaTime(), moveAp, control::SteerShare(in, f, turnSpeed));
    if (pay != 0) UseAp(pay);
  }

  // The battle buttons, in their order.
  if (Held(prButton.get())) {
    Disable(subButton.get());
    PrWazaAction();
  }
  if (Held(subButton.get())) {
    Disable(prButton.get());
    SubWazaAction();
  }
  resourcesData* res = resourcesData::GetInstance();
  if (Held(def1Button.get()) && defAction == DefAction::None) {
    defAction = DefAction::Guard;
    Disable(def1Button.get());
    Disable(def2Button.get());
    if (res) {
      battle::Spawn(res->defMiniMessage2, {0, 0, 0});
      if (GameObject* shield = battle::SpawnAttached(res->ShieldPrefab, transform(), {0, 0, 0}, true))
        world().Destroy(shield, kStanceEffectLife);
    }
    UseAp(-kStanceAp);
    ClassTool::Se(6);
  }
  if (Held(def2Button.get()) && defAction == DefAction::None) {
    defAction = DefAction::Kaihi;
    Disable(def1Button.get());
    Disable(def2Button.get());
    if (res) {
      if (GameObject* light = battle::SpawnAttached(res->BackLightPrefab, transform(), {0, 0, 0}, true))
        world().Destroy(light, kStanceEffectLife);
      battle::Spawn(res->defMiniMessage1, {0, 0, 0}, 0, kEvadeMessageLife);
    }
    UseAp(-kStanceAp);
    ClassTool::Se(7);
  }
  if (Once(autoButton.get())) {
    autoFlag = !autoFlag;
    autoButton->SetImage("ui_a_5");
  }
  if (Once(trunEndButton.get())) {
    UseAp(-kTurnEndAp);
    ClassTool::Se(11);
  }
  if (Held(optionButton.get()) && optionData) {
    UseAp(-optionData->useAp);
    switch (optionData->Action) {
      case OptionAction::Lader:
        LaderAction();
        break;
      case OptionAction::Kasoku:
        KasokuAction();
        break;
      case OptionAction::Kamikaze:
        KamikazeAction();
        break;
      case OptionAction::BackStep:
        BackstepAction();
        break;
      case OptionAction::Bass:
        BlockAction();
        break;
      case OptionAction::Taiatari:
        TaiatariAction();
        break;
      case OptionAction::Scoop:
        ScoopAction();
        break;
      default:
        break;  // passive options
    }
    switch (optionData->Action) {
      case OptionAction::Lader:
      case OptionAction::Kasoku:
      case OptionAction::Kamikaze:
      case OptionAction::BackStep:
      case OptionAction::Bass:
      case OptionAction::Taiatari:
        Disable(optionButton.get());
        break;
      default:
        break;
    }
  } else if (GameObject* scope = scoopObj.get()) {
    scope->SetActive(false);
  }
  if (!onMove) oldPosLeft = {0, 0};
  if (!onTurn) oldPosRight = {0, 0};
}

void ball::Lockon() {
  BattleHost* d = host();
  if (!d || d->Roster().empty()) return;
  lockonBall = nullptr;
  bool myTurn = d->ActingSlot() == No;
  if (myTurn && life >= CaptureThreshold()) {
    Transform& t = transform();
    if (PlayerSide()) {
      Vector3 ahead = ClassTool::AddArrow3d(t.rotation(), kLockonAhead) + t.position();
      float best = kLockonReach;
      for (const Ref<baseUnit>& ref : d->Roster()) {
        baseUnit* u = ref.get();
        if (!u || u == this || u->Type == 0 || !u->lookFlag) continue;
        float len = ClassTool::GetLength(ahead, u->transform().position());
        if (len < best) {
          best = len;
          lockonBall = u;
        }
      }
    } else if (baseUnit* first = d->Roster()[0].get(); first && tgtBall.get() == first) {
      bool hidden = first->optionData && first->optionData->Action == OptionAction::Meisai;
      if (!hidden) lockonBall = first;
    }
  }
  baseUnit* target = lockonBall.get();
  if (!target) {
    if (GameObject* marker = lockonObj.get()) world().Destroy(marker);
    lockonObj = nullptr;
  } else {
    if (!lockonObj)
      if (commonData* cd = commonData::GetInstance(); cd && !cd->lockonPrefab.empty()) {
        lockonObj = battle::Spawn(cd->lockonPrefab, target->transform().position());
        if (lockonObj) ClassTool::Se(5);
      }
    // The marker rides on its target.
    if (GameObject* marker = lockonObj.get()) marker->transform().SetPosition(target->transform().position());
  }
  if (GameObject* eye = eyeObj.get()) eye->SetActive(target != nullptr && eyeFlag);
}

}  // namespace halvion

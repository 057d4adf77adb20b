// Player control of a unit on its turn: the touch sticks, keys and pad, the AP for movement
// and the battle buttons; and the lock-on of every unit.
#include <string>

#include "battle/ai/enemy_ai.h"
#include "battle/control/autoplay.h"
#include "battle/control/control_rules.h"
#include "battle/control/player_control.h"
#include "battle/shots/lockon.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "battle/units/spawn.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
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
constexpr const char* kThreatLook = "battleui/threat";  // lock-on marker of an enemy on an own craft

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

// A craft need not have every battle button: a null one counts as not pressed, so the input step
// can ask without checking first.
bool Pressed(SButton* b) { return b && b->Push(); }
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
  // Only the first pad with a name is looked at, since the loop returns after it; plugging the
  // same one in again logs nothing.
  static std::string last;  // written once per pad, not every frame
  for (const std::string& name : Input::GetJoystickNames()) {
    if (name.empty()) continue;
    if (name != last) Log::Info("Cntr:" + name);
    last = name;
    return;
  }
}

}  // namespace

namespace control {
bool Autoplay() { return autoplay; }
void SetAutoplay(bool on) { autoplay = on; }
}  // namespace control

// Gathers one step of steering into in, from touches or else from keys and pad, turns it into rot,
// acc and an AP charge, and handles the buttons last. A null host, a frozen battle or a craft
// without life stops it before any input is read.
void control::InputPlayer(ball& craft, float force) {
  BattleHost* d = craft.host();
  if (!d || d->Frozen() || craft.life <= 0) return;
  if (autoplay) {  // self-play: the player's side under the AI, as the automatic wingman
    ai::WingmanTarget(craft);
    craft.InputEnemy(force);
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
        // An anchor of {0, 0} means that no finger holds the stick. The first touch becomes the
        // anchor and so steers by nothing: down at (120, 90) gives an offset of 0, and moving to
        // (120, 110) then gives a thrust offset of 20 pixels.
        if (craft.oldPosLeft == Vector2{0, 0}) craft.oldPosLeft = p;
        in.t = control::StickThrust(p.y - craft.oldPosLeft.y, f, craft.shape);
        in.s = control::StickSide(p.x - craft.oldPosLeft.x, f);
        craft.oldPosLeft = control::DriftAnchor(craft.oldPosLeft, p, kMoveSlack);
        ShowAnchor(craft.uiButton.get(), craft.oldPosLeft);
      } else if (!onTurn && control::InTurnStick(p, w, h)) {
        onTurn = true;
        if (craft.oldPosRight == Vector2{0, 0}) craft.oldPosRight = p;
        in.q = control::StickTurn(p.x - craft.oldPosRight.x, craft.turnSpeed);
        craft.oldPosRight = control::DriftAnchor(craft.oldPosRight, p, kTurnSlack);
        ShowAnchor(craft.uiLRButton.get(), craft.oldPosRight);
      }
    }
    if (craft.shape == Shape::Tank) control::TankTurn(in, craft.turnSpeed);
  } else {
    LogPads();
    in = control::KeySteer(ReadKeys(), f, craft.turnSpeed, craft.shape == Shape::Tank);
    // The key obeys the same lock as the button on screen: once a sub shot has disabled prButton,
    // space does nothing.
    if ((d->FireHeld() || Input::GetKey("space")) && craft.prButton && craft.prButton->Enable()) {
      craft.PrWazaAction();
      Disable(craft.subButton.get());
    }
  }

  if (touch) {
    GameObject* scope = craft.scoopObj.get();
    // Halving q before SteerShare is taken means that the AP charge also sees the slower turn. The
    // scope is tested before the option button is handled below, so it is as earlier steps left
    // it.
    if ((scope && scope->activeSelf()) || craft.finshCount > 5) in.q *= 0.5f;
  }
  craft.rot -= in.q;
  const float heading = craft.transform().rotation();
  const float hr = heading * ClassTool::kDegToRad;
  // s pushes along the craft's own x axis: heading 0 sends it to +x, heading 90 to +y. The heading
  // comes from the transform, so the change just made to rot does not bend this push.
  craft.acc += ClassTool::AddArrow(heading, in.t) + Vector2{std::cos(hr), std::sin(hr)} * in.s;
  if (in.any()) {
    // UseAp takes a cost as a negative number in the calls below, and pay is handed on unchanged,
    // so ChargeMoveTime must return it with that sign.
    int pay = control::ChargeMoveTime(craft.moveTime, Time::deltaTime(), craft.moveAp,
                                      control::SteerShare(in, f, craft.turnSpeed));
    if (pay != 0) craft.UseAp(pay);
  }

  // The battle buttons, in their order.
  if (Pressed(craft.prButton.get())) {
    Disable(craft.subButton.get());
    craft.PrWazaAction();
  }
  if (Pressed(craft.subButton.get())) {
    Disable(craft.prButton.get());
    craft.SubWazaAction();
  }
  resourcesData* res = resourcesData::GetInstance();
  // One stance at a time: setting defAction here also makes the evade test below fail when both
  // buttons are down in the same step.
  if (Pressed(craft.def1Button.get()) && craft.defAction == DefAction::None) {
    craft.defAction = DefAction::Guard;
    Disable(craft.def1Button.get());
    Disable(craft.def2Button.get());
    if (res) {
      battle::Spawn(res->defMiniMessage2, {0, 0, 0});
      if (GameObject* shield = battle::SpawnAttached(res->ShieldPrefab, craft.transform(), {0, 0, 0}, true))
        craft.world().Destroy(shield, kStanceEffectLife);
    }
    craft.UseAp(-kStanceAp);
    ClassTool::Se(6);
  }
  if (Pressed(craft.def2Button.get()) && craft.defAction == DefAction::None) {
    craft.defAction = DefAction::Kaihi;
    Disable(craft.def1Button.get());
    Disable(craft.def2Button.get());
    if (res) {
      if (GameObject* light = battle::SpawnAttached(res->BackLightPrefab, craft.transform(), {0, 0, 0}, true))
        craft.world().Destroy(light, kStanceEffectLife);
      battle::Spawn(res->defMiniMessage1, {0, 0, 0}, 0, kEvadeMessageLife);
    }
    craft.UseAp(-kStanceAp);
    ClassTool::Se(7);
  }
  if (Once(craft.autoButton.get())) {
    craft.autoFlag = !craft.autoFlag;
    craft.autoButton->SetImage("ui_a_5");
  }
  if (Once(craft.trunEndButton.get())) {
    // The turn is ended by way of AP alone: the craft is charged 2000, and apart from the sound
    // nothing else happens here.
    craft.UseAp(-kTurnEndAp);
    ClassTool::Se(11);
  }
  if (Pressed(craft.optionButton.get()) && craft.optionData) {
    craft.UseAp(-craft.optionData->useAp);
    switch (craft.optionData->Action) {
      case OptionAction::Lader:
        craft.LaderAction();
        break;
      case OptionAction::Kasoku:
        craft.KasokuAction();
        break;
      case OptionAction::Kamikaze:
        craft.KamikazeAction();
        break;
      case OptionAction::BackStep:
        craft.BackstepAction();
        break;
      case OptionAction::Bass:
        craft.BlockAction();
        break;
      case OptionAction::Taiatari:
        craft.TaiatariAction();
        break;
      case OptionAction::Scoop:
        craft.ScoopAction();
        break;
      default:
        break;  // passive options
    }
    // These options disable their button after one use. Scoop is left out, as its button has to
    // stay usable while held: the first step without a press hides the scope below.
    switch (craft.optionData->Action) {
      case OptionAction::Lader:
      case OptionAction::Kasoku:
      case OptionAction::Kamikaze:
      case OptionAction::BackStep:
      case OptionAction::Bass:
      case OptionAction::Taiatari:
        Disable(craft.optionButton.get());
        break;
      default:
        break;
    }
  } else if (GameObject* scope = craft.scoopObj.get()) {
    scope->SetActive(false);
  }
  // With no finger on a stick its anchor is forgotten, so the next touch starts from its own
  // position and not from the old one.
  if (!onMove) craft.oldPosLeft = {0, 0};
  if (!onTurn) craft.oldPosRight = {0, 0};
}

// Chooses the target afresh on each call, then brings marker and eye into line with it. Off its
// own turn, or with life below CaptureThreshold, a craft gets no target and its marker goes.
void control::Lockon(ball& craft) {
  BattleHost* d = craft.host();
  if (!d || d->Roster().empty()) return;
  craft.lockonBall = nullptr;
  bool myTurn = d->ActingSlot() == craft.No;
  if (myTurn && craft.life >= craft.CaptureThreshold()) {
    Transform& t = craft.transform();
    if (craft.PlayerSide()) {
      // The reach is measured from the point ahead, not from the craft: an enemy 7 straight in
      // front is 4.5 from that point and counts, one at 8 is 5.5 away and does not, and one 2
      // behind still counts at 4.5.
      Vector3 ahead = ClassTool::AddArrow3d(t.rotation(), kLockonAhead) + t.position();
      float best = kLockonReach;
      for (const Ref<baseUnit>& ref : d->Roster()) {
        baseUnit* u = ref.get();
        if (!u || u == &craft || u->Type == 0 || !u->lookFlag) continue;
        float len = ClassTool::GetLength(ahead, u->transform().position());
        // best shrinks with each find, so the nearest wins; at equal distances the earlier one in
        // the roster stays.
        if (len < best) {
          best = len;
          craft.lockonBall = u;
        }
      }
    } else if (baseUnit* first = d->Roster()[0].get(); first && craft.tgtBall.get() == first) {
      // An enemy locks on only to the unit in roster slot 0, and only while that is also its
      // tgtBall. An empty roster was turned away above, so slot 0 can be read.
      bool hidden = first->optionData && first->optionData->Action == OptionAction::Meisai;
      if (!hidden) craft.lockonBall = first;
    }
  }
  baseUnit* target = craft.lockonBall.get();
  if (!target) {
    if (GameObject* marker = craft.lockonObj.get()) craft.world().Destroy(marker);
    craft.lockonObj = nullptr;
  } else {
    if (!craft.lockonObj)
      if (commonData* cd = commonData::GetInstance(); cd && !cd->lockonPrefab.empty()) {
        // A marker is made only when the craft has none, so the sound plays once when a lock
        // begins. A change of target keeps the marker and just moves it.
        craft.lockonObj = battle::Spawn(cd->lockonPrefab, target->transform().position());
        if (craft.lockonObj) ClassTool::Se(5);
        // An enemy's aim on an own craft: an amber ring, so the craft never wears the
        // enemies' red brackets.
        if (GameObject* marker = craft.lockonObj.get(); marker && target->Type == 0)
          if (auto* sr = marker->GetComponent<SpriteRenderer>()) sr->SetSprite(kThreatLook);
      }
    // The marker rides on its target and faces its owner.
    if (GameObject* marker = craft.lockonObj.get()) {
      marker->transform().SetPosition(target->transform().position());
      lockon& mark = lockon::On(*marker);
      mark.lockonBall = target;
      mark.parent = &craft;
    }
  }
  if (GameObject* eye = craft.eyeObj.get()) eye->SetActive(target != nullptr && craft.eyeFlag);
}

}  // namespace halvion

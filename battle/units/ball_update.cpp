// The unit's per-frame and per-physics-step work.
#include "battle/ai/enemy_ai.h"
#include "battle/moves/move_rules.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "platform/math.h"
#include "platform/physics/physics2d_kai.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/effects/noise_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "state/class_tool_vectors.h"
#include "ui/s_button.h"

namespace halvion {

namespace {
void SetXScale(GameObject* o, float x) {
  if (o) o->transform().localScale.x = x;
}
// Sets the sprite only when the name changes, as Animate asks for it on every physics step.
void ShowSprite(SpriteRenderer& sr, const std::string& name) {
  if (!sr.sprite || sr.sprite->name != name) sr.SetSprite(name);
}
// Switches drawing only; the object itself stays active.
void SetShown(GameObject* o, bool shown) {
  if (!o) return;
  if (auto* r = o->GetComponent<Renderable>()) r->SetEnabled(shown);
}
}  // namespace

// Pinned parts, the running action and the life bar come first, then Lockon and the control or AI
// of the unit's side, and last the timers, so control sees the timer values left by the frame
// before.
void ball::Update() {
  BattleHost* director = host();
  if (!director || !director->Fighting() || director->Frozen()) return;
  // FixedUpdate counts Delay down, so work begins at -5, four steps after Appear is started at -1.
  if (Delay >= -4) return;
  const float dt = Time::deltaTime();
  float force = speed;
  Transform& t = transform();

  if (GameObject* base = baseObj.get()) {
    base->transform().localPosition = {0, 0, base->transform().localPosition.z};
    // Subtracting the unit's own rotation cancels its turning, so the base keeps the angle
    // baseRot.
    base->transform().localRotation = baseRot - t.rotation();
  }
  if (GameObject* flag = flagObj.get()) flag->transform().SetRotation(0);
  if (action) action();

  // Life bar over the unit.
  if (GameObject* bar = bossLifeObj.get(); bar && bar->activeSelf()) {
    if (GameObject* back = bossLifeBackObj.get()) back->transform().localScale = {5, 1, 1};
    SpriteRenderer* sr = lifeBarSr.get();
    // While hitTime lasts, the bar changes every four physics steps: steps 4 to 7 are white, 8 to
    // 11 normal. With life 50, maxLife 100 and hitDamege -20 the white bar is 70 * 5 / 100 = 3.5
    // wide, the normal one 2.5.
    if (hitTime >= 0 && (director->PhysicsSteps() / 4) % 2 == 1) {
      if (sr) sr->color = {1, 1, 1, 1};
      bar->transform().localScale.x = (life - hitDamege) * 5 / maxLife;
    } else {
      if (sr) sr->color = {0.5f, 1, 1, 1};
      bar->transform().localScale.x = life * 5 / maxLife;
    }
  }
  Lockon();
  // wait drops by 10 a second, so a wait of 5 holds control back for half a second.
  wait -= 10 * dt;
  if (GameObject* flame = backFireObj.get()) flame->SetActive(backFireFlag && lookFlag);

  const bool myTurn = director->ActingSlot() == No;
  if (!PlayerSide()) {
    // Off screen on the enemies' turn (every frame would fight the player's marker).
    if (myTurn)
      if (GameObject* flare = redFlare.get()) flare->transform().SetPosition({44, 22, 22});
    if (myTurn && wait < 0) {
      // Takes the first Type 0 unit in roster order, not the nearest, that lies within the look
      // range and has fewer than 3 hits on the line to it. If none fits, the old tgtBall stays.
      for (const Ref<baseUnit>& u : director->Roster()) {
        baseUnit* other = u.get();
        if (!other || other->Type != 0) continue;
        Vector3 p = other->transform().position();
        if (!ClassTool::CheckLook(t.rotation(), t.position(), p, lookRange * ClassTool::kDegToRad)) continue;
        int hits = Physics2DKai::LinecastNonAlloc(t.position().xy(), p.xy(), rh.data());
        if (hits < 3) {
          tgtBall = other;
          break;
        }
      }
    }
    InputEnemy(force);
  } else {
    if (myTurn)
      if (GameObject* flare = redFlare.get()) flare->transform().SetPosition(t.position());
    if (No != 0)
      for (GameObject* o :
           {sikoUiButton.get(), lockonUiButton.get(), shotUiButton.get(), uiButton.get(), uiLRButton.get()})
        if (o) o->SetActive(false);
    // The wingman draws the bars on its own turn, the player's unit at all other times.
    bool draws =
        (No != 0 && myTurn) || (No == 0 && !(director->ActingSlot() == 1 && director->SlotCount() == 3));
    if (draws) DrawHud(true);
    if (GameObject* sight = sitoObj.get()) sight->SetActive(draws);

    if (No != 0) {
      // The flag is set before the search, so a missing marker is not searched for again each
      // frame.
      if (!wingmanFound_) {
        wingmanFound_ = true;
        wingman = t.root()->gameObject().world().Find("wingman");
        if (wingman) wingmanRenderer = wingman->GetComponent<Renderable>();
      }
      if (Renderable* r = wingmanRenderer.get()) r->SetEnabled(true);
      if (GameObject* mark = wingman.get()) mark->transform().SetPosition(t.position());
      if (myTurn && wait < 0) {
        if (autoFlag) {
          ai::WingmanTarget(*this);
          // Under the AI the frame routine takes the switch; by hand the control does.
          if (SButton* sw = autoButton.get(); sw && sw->OnePush()) {
            sw->SetImage("ui_a_1");
            autoFlag = false;
          }
          // Still runs on the frame the switch is pushed; control by hand begins on the next one.
          InputEnemy(force);
        } else {
          InputPlayer(force);
        }
      }
    } else {
      World& w = world();
      // The first frame hides the wingman's marker and finds yazirusi; the later ones keep the
      // buttons and yazirusi hidden.
      if (!playerFound_) {
        playerFound_ = true;
        if (GameObject* mark = w.Find("wingman"))
          if (auto* r = mark->GetComponent<Renderable>()) r->SetEnabled(false);
        yazirusi = w.Find("yazirusi");
      } else {
        // The pieces found at creation (a search by name every frame would cost a scan each).
        for (GameObject* o : {sikoUiButton.get(), lockonUiButton.get(), shotUiButton.get(), yazirusi.get(),
                              uiButton.get(), uiLRButton.get()})
          if (o) o->SetActive(false);
      }
      if (myTurn && wait < 0) InputPlayer(force);
    }
  }

  // OnCollisionExit2D sets hitTime to 0.4. Until it falls below zero the view point follows the
  // unit and damegePlus is kept.
  hitTime -= dt;
  if (hitTime < 0)
    damegePlus = 0;
  else
    SetViewPoint(t.position());
  KasokuCount += moves::kCounterRate * dt;
  // This counter climbs with time, and OnCollisionExit2D treats a value under kRamWindow as a ram
  // in progress.
  TaiatariCount += moves::kCounterRate * dt;
  // Enemy weapons update faster at higher levels: level 1 gives 11, level 3 gives 19, against a
  // fixed 10 for the player's side.
  float rate = PlayerSide() ? 10.0f : director->Level() * 4 + 7.0f;
  for (weapon* w : {&prWeapon, &subWeapon, &sideWeapon, &nearWeapon, &lockonWeapon}) w->Update(rate, dt);
  if (GameObject* model = modelObj.get()) {
    model->transform().SetPosition(t.position());
    model->transform().SetRotation(t.rotation());
  }
  // These timers are not stopped at zero; they go on into negative values.
  lockonUse -= dt;
  waitTime -= dt;
  workerTime -= dt;
  mutekiTime -= dt;
}

// Full bars are 19 wide: Ap 5 of 10 gives 9.5. The checks on maxLife and MaxAp prevent a division
// by zero.
void ball::DrawHud(bool drawsBars) {
  if (!drawsBars || maxLife <= 0) return;
  SetXScale(lifeObj.get(), life * 19 / maxLife);
  if (MaxAp > 0) SetXScale(apObj.get(), Ap * 19.0f / MaxAp);
  // enemyCount rises once per physics step, so the flash is on for two steps and off for two.
  bool flash = hitTime >= 0 && (enemyCount / 2) % 2 == 1;
  if (NoiseEffect* noise = nas.get()) noise->SetEnabled(flash);
  SetShown(lifeRedObj.get(), flash);
  if (flash) SetXScale(lifeRedObj.get(), (life - hitDamege) * 19 / maxLife);
}

// Spends the push and turn gathered in acc and rot since the last step. While frozen or not
// fighting it returns early, so both stay unspent and Delay and enemyCount stand still; out of a
// fight the body is also put to sleep.
void ball::FixedUpdate() {
  BattleHost* director = host();
  if (director && director->Frozen()) return;
  Rigidbody2D* b = body();
  if (director && !director->Fighting()) {
    if (b) b->Sleep();
    return;
  }
  // Measured before acc is cleared, because Animate needs it: acc {3, 4} gives 0.05, enough to
  // count as thrust.
  float applied = acc.magnitude() * 0.01f;
  if (b) {
    b->AddForce(acc * 0.01f);
    // The game's turning values are torques as physics engines take them, radian based; the
    // body's torque is in degrees, as its angular velocity.
    if (rot != 0) b->AddTorque(rot * Time::fixedDeltaTime() * Mathf::Rad2Deg);
  }
  // rot and, further down, acc hold one step's worth; left standing they would be applied again.
  rot = 0;
  if (PlayerSide() && hitTime <= 0)
    if (SpriteRenderer* r = rd.get()) r->color = {1, 1, 1, 1};
  if (SpriteRenderer* sr = mySr.get()) {
    bool red = hitTime >= 0 && enemyCount % 2 == 0;
    sr->color = red ? Color{1, 0, 0, 1} : myColor;
  }
  Animate(applied);
  acc = {0, 0};
  enemyCount += 1;
  int before = Delay;
  Delay -= 1;
  // appearStarted_ keeps Appear to a single start even if Delay is set again and passes zero once
  // more.
  if (before == 0 && Delay == -1 && !appearStarted_) {
    appearStarted_ = true;
    StartCoroutine(Appear());
  }
}

// Thrust sets accCount to 4, so the animation runs on for three steps after it ends. For a Worker
// the count is only read here.
void ball::Animate(float appliedForce) {
  SpriteRenderer* sr = mySr.get();
  bool animating;
  if (cpu == Cpu::Worker) {
    animating = accCount > 0;
  } else if (anm == Anm::Always || appliedForce > 0.01f) {
    accCount = 4;
    animating = true;
  } else {
    accCount -= 1;
    animating = accCount > 0;
  }
  if (!sr) return;
  // An index inside anmActionSp overrides the normal animation, whose frame counters then stand
  // still; -1 or one past the end selects nothing.
  if (anmSitei >= 0 && anmSitei < static_cast<int>(anmActionSp.size())) {
    ShowSprite(*sr, anmActionSp[anmSitei]);
    return;
  }
  if (!animating) {
    if (!anmOrg.empty()) ShowSprite(*sr, anmOrg);
    return;
  }
  if (!anmSp.empty()) ShowSprite(*sr, anmSp[anmCount % anmSp.size()]);
  // Each frame lasts anmIntval + 1 steps: with 2, the counter goes 1, 2, 3 and the third step
  // moves on.
  if (++anmIntvalDelta > anmIntval) {
    anmIntvalDelta = 0;
    ++anmCount;
  }
}

}  // namespace halvion

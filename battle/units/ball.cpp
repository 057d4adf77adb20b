/*
 * Sets a craft up and keeps its turn accounts. Create collects the HUD pieces and battle buttons
 * by name, spawns the attached parts and ends with a first TrunStart; Start resets the clock
 * settings and hides enemies; InitBall applies side and option changes to life and AP. TrunStart
 * refills AP and sets the buttons, and UseAp spends AP and tells the host when it is gone. Craft
 * share the same HUD objects, so the AP and life setters write their text only for the host's
 * acting slot.
 */
#include "battle/units/ball.h"

#include "battle/units/amy.h"
#include "battle/units/battle_host.h"
#include "battle/units/spawn.h"
#include "battle/units/unit_rules.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"
#include "platform/render/effects/noise_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/system/system.h"
#include "state/class_tool_vectors.h"
#include "state/common_data.h"
#include "state/resources_data.h"
#include "ui/s_button.h"

namespace halvion {

namespace {
const Color kWhite{1, 1, 1, 1};
const Color kLowAp{0.8f, 0.5f, 0.5f, 1};

void SetText(const Ref<TextMesh>& t, int value) {
  if (TextMesh* text = t.get()) text->text = std::to_string(value);
}
// The fraction is cut off, not rounded: 59.9 shows as 59.
void SetText(const Ref<TextMesh>& t, float value) { SetText(t, static_cast<int>(value)); }

// The image of a battle button, shown or hidden.
void ShowButtonImage(SButton* b, bool shown) {
  if (b) b->SetVisible(shown);
}
}  // namespace

ball::ball() = default;

// ---- creation

void ball::Create() {
  baseUnit::Create();
  World& w = world();
  Transform& t = transform();
  // The life bar is found by position, not by name, so it has to stay the first child in the
  // unit's template.
  if (t.childCount() > 0) lifeBarRenderer = t.GetChild(0)->gameObject().GetComponent<Renderable>();
  host();
  if (GameObject* cam = w.Find("Main Camera"))
    if (auto* noise = cam->GetComponent<NoiseEffect>()) {
      nas = noise;
      // The noise is off until something switches it on again.
      noise->SetEnabled(false);
    }
  maraObj = w.Find("mara");
  if (maraObj) maraSr = maraObj->GetComponent<SpriteRenderer>();
  redFlareScene = w.Find("RedFlareFX_Loop");
  redFlare = redFlareScene;
  lifeObj = w.Find("life");
  lifeRedObj = w.Find("lifeRed");
  scoopObj = w.Find("scoop");
  apObj = w.Find("ap");
  megaB = w.Find("Magma Burst");

  if (Transform* eye = t.Find("eye")) eyeFlare = &eye->gameObject();
  if (Transform* gun = t.Find("gun")) gunObj = &gun->gameObject();
  if (Transform* bar = t.Find("bosslife")) {
    bossLifeObj = &bar->gameObject();
    lifeBarSr = bar->gameObject().GetComponent<SpriteRenderer>();
    if (bar->gameObject().source()) {
      Vector3 p = bar->position();
      // The back is a tinted copy of the bar, one unit further along z. It has to be made before
      // the bar is switched off below.
      GameObject* back = w.Instantiate(bar->gameObject(), {p.x, p.y, p.z + 1}, t.rotation());
      if (back) {
        back->name = "bosslifeBack";
        back->transform().SetParent(&t, true);
        if (auto* sr = back->GetComponent<SpriteRenderer>()) {
          sr->color = {1, 0.3f, 0.5f, 1};
          lifeBarBackRenderer = sr;
        }
        bossLifeBackObj = back;
        back->SetActive(false);
      }
    }
    bar->gameObject().SetActive(false);
  }

  // A missing object, or one without the component, gives null; later code checks the buttons
  // before use, so a scene without them still works.
  auto button = [&](const char* name) -> SButton* {
    GameObject* o = w.Find(name);
    return o ? o->GetComponent<SButton>() : nullptr;
  };
  prButton = button("pr");
  subButton = button("sub");
  def1Button = button("def1");
  def2Button = button("def2");
  autoButton = button("autoSw");
  trunEndButton = button("trunEnd");
  optionButton = button("option");
  ShowButtonImage(optionButton.get(), false);
  auto text = [&](const char* name) -> TextMesh* {
    GameObject* o = w.Find(name);
    return o ? o->GetComponent<TextMesh>() : nullptr;
  };
  tm = text("Score");
  tmLifeView = text("lifeView");
  tmDef1Per = text("def1Per");
  tmDef2Per = text("def2Per");
  sikoUiButton = w.Find("sikoUi");
  lockonUiButton = w.Find("lockonUi");
  shotUiButton = w.Find("shotUi");
  uiButton = w.Find("ui");
  uiLRButton = w.Find("uiLR");

  // This setting is global, and animation times such as anmIntval count frames, so another rate
  // changes how long pictures stay.
  System::SetTargetFrameRate(30);

  if (resourcesData* rd = resourcesData::GetInstance()) {
    eyeObj = battle::SpawnAttached(rd->eyePrefab, t, {0, 0.2f, -1}, false);
    smookObj = battle::SpawnAttached(rd->SmookPrefab, t, {0, -0.2f, -1}, false);
    if (smookObj) smookObj->transform().localScale = {0.1f, 0.01f, 0.1f};
  }
  if (commonData* cd = commonData::GetInstance()) {
    // Only Cannon and Toride hulls get a turret base; for other shapes the pointer stays null and
    // baseObj is not set here.
    const TemplateRef* base = shape == Shape::Cannon   ? &cd->basePrefab
                              : shape == Shape::Toride ? &cd->baseBigPrefab
                                                       : nullptr;
    if (base) {
      baseObj = battle::Spawn(*base, {333, 200, 0});
      if (baseObj) {
        baseObj->transform().SetParent(&t, true);
        baseRenderer = baseObj->GetComponent<Renderable>();
      }
    }
    if (Transform* flag = t.Find("flag")) {
      flagObj = &flag->gameObject();
      if (Amy* army = amy.get())
        if (Transform* crest = flag->Find("mon1"))
          if (auto* sr = crest->gameObject().GetComponent<SpriteRenderer>())
            if (army->cha >= 0 && army->cha < static_cast<int>(cd->mon.size()))
              sr->SetSprite(cd->mon[army->cha]);
    }
  }
  // This must come after the button and text lookups, since TrunStart works through those
  // references. It readies the weapons and gives the unit in slot 0 its first AP.
  TrunStart(0);
  baseRot = t.rotation();
}

void ball::Start() {
  if (!mySr) mySr = GetComponent<SpriteRenderer>();
  if (SpriteRenderer* sr = mySr.get()) {
    sr->color = myColor;
    // The first sprite name is kept only when none is stored yet, so a name already set is not
    // overwritten.
    if (sr->sprite && anmOrg.empty()) anmOrg = sr->sprite->name;
  }
  hitTime = -1;
  // Both time settings are global, so a craft starting up puts the whole game back to normal speed
  // and 50 physics steps a second.
  Time::SetTimeScale(1);
  Time::SetFixedDeltaTime(0.02f);
  rh = {};
  // Enemies begin unseen and as triggers, so they do not collide solidly. Appear later turns the
  // sprite and the solid collider on, but not the life bar or the base.
  if (!PlayerSide()) {
    if (Renderable* r = renderer.get()) r->SetEnabled(false);
    if (auto* col = GetComponent<Collider2D>()) col->SetIsTrigger(true);
    if (!boss)
      if (Renderable* r = lifeBarRenderer.get()) r->SetEnabled(false);
    if (Renderable* r = baseRenderer.get()) r->SetEnabled(false);
  } else {
    Delay = -1;
  }
  if (resourcesData* res = resourcesData::GetInstance())
    backFireObj = battle::SpawnAttached(res->backFirePrefab, transform(), {0, -0.45f, -1}, false);
  enemyAction = EnemyAction::Stop;
  // InitBall also leaves life equal to maxLife, so full life results whichever of the two runs
  // last.
  life = maxLife;
}

// The craft is seen 0.5 s in but turns solid only at 0.7 s, so it does not bump into things the
// moment it shows.
Routine ball::Appear() {
  co_await Wait{0.5f};
  if (Renderable* r = renderer.get()) r->SetEnabled(true);
  co_await Wait{0.2f};
  if (auto* col = GetComponent<Collider2D>()) col->SetIsTrigger(false);
}

// ---- battle start and turns

void ball::InitBall() {
  // Call this once per battle: the factors and bonuses change the stored values, so a second call
  // would apply them again. A maxLife of 1000 becomes 800 for an enemy, and 640 if it also carries
  // Meisai.
  if (!PlayerSide()) {
    maxLife *= 0.8f;
  } else if (resourcesData* res = resourcesData::GetInstance()) {
    sitoObj = battle::SpawnAttached(res->sitoPrefab, transform(), {0, 0, 0}, true);
  }
  if (optionData) {
    // The option's AP price lowers the maximum itself, so it is paid every turn: 1000 with a setAp
    // of 200 leaves 800 at each refill.
    MaxAp -= optionData->setAp;
    switch (optionData->Action) {
      case OptionAction::Meisai:
        maxLife *= 0.8f;
        break;
      case OptionAction::Armour:
        maxLife += 200;
        break;
      case OptionAction::Fcs:
        kaihiRitu += 20;
        break;
      default:
        break;
    }
  }
  // Life and AP are filled only after the option has changed their maximums; filled earlier, they
  // would keep the old figures.
  set_Life(maxLife);
  Ap = MaxAp;
  if (PlayerSide()) {
    // The AP text belongs to the acting unit: the wingman's set-up must not overwrite the
    // player's figure at battle start.
    if (!host() || host()->ActingSlot() == No) SetText(tm, Ap);
  } else {
    transform().SetRotation(static_cast<float>(Random::Range(0, 360)));
  }
}

// `trun` is the slot whose turn begins. Units of other slots are called too: they also reset their
// weapons and attack plan, but get no new AP.
void ball::TrunStart(int trun) {
  for (weapon* w : {&prWeapon, &subWeapon, &sideWeapon, &nearWeapon, &lockonWeapon}) w->Init();
  attackPattern = -1;
  oneShot = 1;
  wait = 8;
  defFlag = false;
  escFlag = false;
  if (trun == No) {
    // The stance is dropped only when the unit's own turn comes round, so it holds through the
    // turns of the others.
    defAction = DefAction::None;
    // Slot 0 is always flown by hand, slot 1 only on the player's side with the auto switch off.
    // Other turns lock the end-turn button.
    bool manual = trun == 0 || (trun == 1 && PlayerSide() && !autoFlag);
    if (manual) {
      for (SButton* b : {prButton.get(), subButton.get(), def1Button.get(), def2Button.get()})
        if (b) {
          b->SetEnable(true);
          b->SetButtonColor(kWhite);
        }
      if (SButton* b = trunEndButton.get()) b->SetEnable(true);
      bool hasButton = optionData && optionData->button;
      if (SButton* b = optionButton.get()) {
        b->SetEnable(hasButton);
        b->SetVisible(hasButton);
      }
    } else if (SButton* b = trunEndButton.get()) {
      b->SetEnable(false);
    }
    if (SButton* b = autoButton.get()) b->SetVisible(PlayerSide() && No == 1);
    Ap = MaxAp;
  } else if (No == 0 && PlayerSide()) {
    // The buttons are shared. On a hand-flown wingman's turn slot 0 has to be called before slot
    // 1, or this would switch off what the wingman has just switched on.
    for (SButton* b :
         {prButton.get(), subButton.get(), def1Button.get(), def2Button.get(), optionButton.get()})
      if (b) b->SetEnable(false);
    ShowButtonImage(optionButton.get(), false);
  }
  if (trun == No && PlayerSide()) {
    SetText(tmDef1Per, bougyoRitu);
    SetText(tmDef2Per, kaihiRitu);
    SetText(tm, Ap);
    SetText(tmLifeView, life);
  }
}

// AP is not held at 0: with 150 left, UseAp(-200) leaves -50, reports the slot to the host and
// returns false.
bool ball::UseAp(int ap) {
  Ap += ap;
  BattleHost* h = host();
  bool manual = No == 0 || (No == 1 && PlayerSide() && !autoFlag);
  if (PlayerSide() && manual) {
    // A look can only tint or switch off. Buttons get their white colour and enabled state back in
    // TrunStart.
    auto look = [](SButton* b, battle::ButtonLook l) {
      if (!b) return;
      if (l.tinted) b->SetButtonColor(kLowAp);
      if (!l.enabled) b->SetEnable(false);
    };
    look(prButton.get(), battle::VolleyButtonLook(Ap, prAp));
    look(subButton.get(), battle::VolleyButtonLook(Ap, subAp));
    look(def1Button.get(), battle::DefenceButtonLook(Ap));
    look(def2Button.get(), battle::DefenceButtonLook(Ap));
  }
  if (Ap <= 0 && h) h->SlotOutOfAp(*this);
  // The acting slot is asked for after the host was told, so if the turn has already passed on,
  // this figure does not overwrite the next unit's.
  if (PlayerSide() && h && No == h->ActingSlot()) SetText(tm, Ap);
  return Ap > 0;
}

// Stores the value as given, with no limit at 0 or maxLife and no check for a fall; callers see to
// both.
void ball::set_Life(float value) {
  life = value;
  if (!PlayerSide()) return;
  if (BattleHost* h = host(); h && h->ActingSlot() == No) SetText(tmLifeView, life);
}

void ball::SetViewPoint(Vector3 pos) {
  if (BattleHost* h = host()) h->OfferViewPoint(pos, PlayerSide());
}

void ball::set_MyColor(Color c) {
  myColor = c;
  // mySr may still be empty before Start, hence the lookup. The stored colour is applied again in
  // Start, so an early call is not lost.
  if (SpriteRenderer* sr = mySr ? mySr.get() : GetComponent<SpriteRenderer>()) sr->color = c;
}

void ball::MoveTo(Vector3 target) {
  // The speed is ten times the distance: a target 2 units away gives 20 units a second. It is set
  // once, and nothing here stops the craft on arrival.
  if (Rigidbody2D* b = body()) b->SetVelocity(Vector2(target - transform().position()) * 10);
}

void ball::SetType(int t) {
  Type = t;
  gameObject().tag = "eneBall";
}

void ball::ReflrshMara() {
  if (!PlayerSide()) return;
  static float myaku = 0;  // one pulse for the one HUD picture
  myaku -= 0.05f * Time::deltaTime();
  // The pulse starts at finshCount / 600 and sinks by 0.05 a second, so a beat lasts finshCount /
  // 30 seconds. At 30 it falls from 0.05 to 0 in one second.
  if (myaku < 0) myaku = finshCount / 600.0f;
  // With finshCount at 30 the scale runs from 1.05 down to 1.0 and the tint is pure red with a
  // quarter blue; at 0 the scale is 0.5 and the tint white.
  float s = myaku + finshCount / 60.0f + 0.5f;
  Color tint{1, 1 - finshCount / 30.0f, 1 - finshCount / 40.0f, 1};
  for (GameObject* o : {maraObj.get(), gunObj.get()}) {
    if (!o) continue;
    o->transform().localScale.x = s;
    o->transform().localScale.y = s;
    if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->color = tint;
  }
}

}  // namespace halvion

#pragma once
// The craft: the player's aircraft, the wingman, every enemy and boss. Turn cycle, HUD work,
// falls, capture and contacts live here; control, AI, special moves, firing and damage are
// functions over the craft in their folders, and the members named for them forward there.
#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "battle/units/base_unit.h"
#include "battle/weapons/weapon.h"
#include "platform/physics/raycast_hit.h"
#include "state/game_enums.h"

namespace halvion {

class ComponentRegistry;

class SpriteRenderer;
class TextMesh;
class NoiseEffect;
class SButton;
struct Collision2D;

// The craft's state, grouped by what it is for. `ball` derives from each group, so the fields
// keep their names on the craft (`b.life`, `&ball::MaxAp`). Template values come with the unit's
// template.

// Who the craft is and how it looks.
struct UnitLooks {
  std::string name_, nameEn, info, infoEn;      // `name` in content; the object already has a name
  Shape shape = Shape::Duende;                  // hull kind: body, turret and sprite set
  int level = 0;                                // the unit's level, from its template
  int Rare = 0;                                 // rarity, 0 the commonest
  int cost = 10;                                // points it costs; a higher cost resists an army's turning
  std::array<int, 3> gatya{};                   // development recipe: three fund exponents 0..4
  bool zakoFlag = false;                        // small enemy: small fall effect, 10 gold, no camera shake
  bool boss = false;                            // a boss: boss life bar, warning on appearance
  Color myColor{1, 1, 1, 1};                    // tint of the craft's sprite
  bool colorFlag = false;                       // set when the unit fires
  std::vector<std::string> anmSp, anmActionSp;  // sprite names: idle loop, and frames of a move
  std::string anmOrg;                           // the sprite the craft started with
  int anmCount = 0;                             // frame of the idle loop shown
  int anmIntval = 8;                            // frames each loop picture stays
  int anmIntvalDelta = 0;                       // frames the present picture has stayed
  int anmSitei = -1;                            // index into anmActionSp to show, -1 for none
  Anm anm = Anm::Normal;                        // how the sprite animates
  int accCount = 0;                             // frames the thrust picture still shows
  bool eyeFlag = false;                         // shows the eye flare
  float eyeBrightness = 0;                      // eye flare's brightness: the charge from 4 up, else 0
  bool backFireFlag = false;                    // shows the exhaust flame
  std::string templateName;                     // the template this unit was made from (the dump names it)
};

// Defence and how the craft takes hits (life itself is baseUnit's).
struct UnitDefence {
  int Armor = 1;                          // taken off the damage of every hit
  float kaihiRitu = 30;                   // evasion odds, percent
  float bougyoRitu = 30;                  // guard odds, percent
  int barrier = 0;                        // hits the barrier still absorbs
  float mutekiTime = 0;                   // seconds of invulnerability left
  bool utikaesiFlag = false;              // fires its primary back when hit
  int hitDamege = 0;                      // last life change, negative for damage
  int damegePlus = 0;                     // running damage total shown while the hit flash runs
  DefAction defAction = DefAction::None;  // the stance the AI holds
  bool defFlag = false;                   // a stance was taken this turn
  bool dedFlag = false;                   // the fall has begun
  Ref<GameObject> captureObj;             // capture effect shown while the craft can be taken
};

// AP and movement.
struct UnitMotion {
  int MaxAp = 1000;                 // AP at the start of each turn
  int moveAp = 3;                   // AP paid per step of movement time
  float turnSpeed = 8;              // turning strength, torque per unit of stick
  float speed = 720;                // thrust strength passed to the controller
  float rot = 0;                    // torque of this frame
  float baseRot = 0;                // radians, turn of the turret base at creation
  float moveTime = 0;               // seconds of movement not yet paid for in AP
  Vector3 oldPosition;              // world position at the last AI step
  Vector2 oldPosRight, oldPosLeft;  // stick anchors of the turn and thrust sticks; 0,0 for none
  Vector2 goPos, tagetPos;          // world points: where the AI heads, where it aims
};

// Weapons and what they cost.
struct UnitWeapons {
  TemplateRef prBullet, subBullet, matBullet, sideBullet, nearBullet;  // shot templates per slot
  weapon prWeapon, subWeapon, sideWeapon, nearWeapon, lockonWeapon;    // reload state per slot
  int prAp = 100, subAp = 100;                              // AP a primary or secondary volley costs
  int prWaza = 0, subWaza = 0, sideWaza = 0, nearWaza = 0;  // fire pattern of each slot
  float attackRange = 3;         // distance at which the AI opens fire, world units
  float lockonUse = 0;           // seconds until the multi lock-on can fire again
  TemplateRef miniObj;           // the small craft it launches
  std::function<void()> action;  // per-frame routine of a running special move
};

// The computer's control.
struct UnitAi {
  Cpu cpu = Cpu::Normal;                        // how the AI plays
  EnemyAction enemyAction = EnemyAction::Stop;  // the AI state
  int enemyCount = 0;  // physics steps since the last rebound re-targeting; HUD blink clock
  int Delay = 0;       // physics steps before the unit shows itself; -1 for the player side
  bool inFlag = true;  // inside the battle area
  int attackPattern = -1, oldAttackPattern = -1;  // chosen attack plan and the last one, -1 none
  bool escFlag = false;                           // fleeing
  float escTime = 0;                              // seconds spent fleeing
  float waitTime = 0;                             // seconds until the AI acts again
  float workerTime = 0;                           // seconds until a Worker collects coin again
  std::array<RaycastHit2D, 5> rh{};               // sight rays of this step
  Ref<baseUnit> lockonBall;                       // the lock-on target
  Ref<GameObject> tgtBlock;                       // meteor block a Worker is heading for
  bool worningFlag = false;                       // the boss warning has been given
};

// Scene objects, HUD pieces and battle buttons the craft drives.
struct UnitParts {
  std::array<std::string, 2> objectName{};       // tags of the bodies this unit bounces and rams against
  Ref<GameObject> yazirusi, wingman;             // direction arrow; the wingman's marker
  Ref<GameObject> lockonObj;                     // lock-on marker
  Ref<GameObject> lifeObj, lifeRedObj, apObj;    // life, lost-life and AP bars
  Ref<GameObject> bossLifeObj, bossLifeBackObj;  // boss life bar and its back
  Ref<GameObject> sikoUiButton, lockonUiButton, shotUiButton, uiButton, uiLRButton;
  // Battle buttons "pr", "sub", "def2", "def1", "autoSw", "trunEnd", "option".
  Ref<SButton> prButton, subButton, def2Button, def1Button, autoButton, trunEndButton, optionButton;
  Ref<GameObject> fireObj;                             // thrust flame
  Ref<GameObject> redFlare;                            // low-life warning flare
  Ref<GameObject> eyeObj;                              // eye flare
  Ref<GameObject> smookObj;                            // damage smoke
  Ref<GameObject> backFireObj;                         // exhaust flame
  Ref<SpriteRenderer> rd;                              // damage tint sprite
  Ref<SpriteRenderer> mySr, lifeBarSr, maraSr;         // the craft's sprite, its life bar, its aura
  Ref<GameObject> maraObj;                             // aura
  Ref<TextMesh> tm, tmLifeView, tmDef1Per, tmDef2Per;  // damage figure, life figure, stance odds
  Ref<Renderable> wingmanRenderer;                     // the wingman's marker sprite
  Ref<GameObject> sitoObj, scoopObj, backAttackObj;    // sight cone, scoop reach, back-attack mark
  Ref<GameObject> flagObj;                             // the player's flag marker
  Ref<NoiseEffect> nas;                                // screen noise while the hit flash runs
  Ref<GameObject> modelObj;                            // the drawn model
  Ref<GameObject> megaB;                               // "Magma Burst", hidden when a burst ends
  // HUD and scene objects found at creation.
  Ref<GameObject> lifeScene, lifeRedScene, scoopScene, apScene, redFlareScene, eyeFlare;
  Ref<GameObject> gunObj;  // the gun barrel
};

class ball : public baseUnit,
             public UnitLooks,
             public UnitDefence,
             public UnitMotion,
             public UnitWeapons,
             public UnitAi,
             public UnitParts {
 public:
  // Its content fields, for the component registry.
  static void Bind(ComponentRegistry& registry);
  ball();

  // ---- overrides
  void TrunStart(int trun) override;
  void FindEnemy(bool wingman) override;
  void Create() override;
  void TurningOver(Amy* a) override;
  void Recovery(Amy* a) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnCollisionExit2D(const Collision2D& c) override;

  // ---- turn cycle
  // Battle-start set-up, after the first TrunStart.
  void InitBall();
  // Adds `ap` (negative to spend). When the slot is out of AP the turn passes.
  // True while this unit still has AP.
  bool UseAp(int ap);
  float Life() const { return life; }
  void set_Life(float value);
  // Asks the director's camera to look at `pos`.
  void SetViewPoint(Vector3 pos);
  Color MyColor() const { return myColor; }
  void set_MyColor(Color c);
  // No caller inside the battle; for scenes and scripts.
  void MoveTo(Vector3 target);
  void SetType(int t);
  void ReflrshMara();

  // ---- control, AI and special moves (forwards to battle/control/, battle/ai/, battle/moves/)
  // One frame of player control: sticks or keys, AP for movement, the battle buttons.
  void InputPlayer(float force);
  // One AI step: movement AP, capture and stance steps, then the state's step.
  void InputEnemy(float force);
  // Picks the lock-on target and keeps the marker on it.
  void Lockon();
  // goPos = position + a random offset within +-5 on each axis.
  void RandomMove();
  // Starts fleeing to a spot hidden from the target.
  void Esc();
  void LaderAction();
  void KasokuAction();
  void TaiatariAction();
  void BackstepAction();
  void KamikazeAction();
  void ScoopAction();
  void BlockAction();
  void WaveAction();
  // ---- end of control, AI and special moves

  // ---- falls, capture, healing, removal
  void ChackLife(const Collision2D* collision = nullptr);
  void PlayerDed();
  void Capture();
  void Repair(int damege);
  void Lost();
  Routine WaitAndLost();
  float CaptureThreshold() const { return maxLife * hokakuRitu; }
  bool PlayerSide() const { return Type == 0; }

  // ---- weapon actions and damage (forwards to battle/weapons/ and battle/shots/)
  void SetAcc(DamegeInfo& d) override;
  void Damege(const Collision2D* collision, int damege);
  // Fire a slot. 1: not ready (or no shot) or a volley went; 0: the turn's volleys are
  // spent or paying the AP left the unit with none. Side and near cost no AP.
  int PrWazaAction();
  int SubWazaAction();
  int SideWazaAction();
  int NearWazaAction();
  // The unit's patterns 9 to 14, then the base set.
  void CommonWazaAction(int waza, const TemplateRef& bullet) override;
  // The burst with the charge in finshCount.
  void FinshAction(const TemplateRef& bullet);
  // Locks on to up to seven visible enemies and fires homing missiles at them.
  void MultiLockonAction(const TemplateRef& bullet);
  // ---- end of weapon actions

 private:
  Routine Appear();
  Routine BossFall(bool last);
  Routine Defeat();
  void DrawHud(bool drawsBars);
  void Animate(float appliedForce);
  void ReboundRetarget();
  void HitEffectAt(Vector2 point);
  static ball* UnitOfBody(const Collision2D& c);
  bool appearStarted_ = false;
  bool wingmanFound_ = false;
  bool playerFound_ = false;
};

}  // namespace halvion

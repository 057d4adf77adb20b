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

class ball : public baseUnit {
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
  Ref<GameObject> tgtBlock;  // meteor block a Worker is heading for
  bool worningFlag = false;  // the boss warning has been given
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

  // ---- fields (template values come with the unit's template)
  std::string name_, nameEn, info, infoEn;  // `name` in content; the object already has a name
  Shape shape = Shape::Duende;
  std::array<std::string, 2> objectName{};  // tags of the bodies this unit bounces and rams against
  std::function<void()> action;             // per-frame routine of a running special move
  EnemyAction enemyAction = EnemyAction::Stop;
  DefAction defAction = DefAction::None;
  int enemyCount = 0;  // physics steps since the last rebound re-targeting; HUD blink clock
  int Delay = 0;       // physics steps before the unit shows itself; -1 for the player side
  int level = 0;
  Ref<GameObject> captureObj;
  int accCount = 0;
  int anmSitei = -1;
  int Rare = 0;
  int MaxAp = 1000;
  float turnSpeed = 8;
  Vector3 oldPosition;
  Ref<GameObject> yazirusi, wingman;
  Cpu cpu = Cpu::Normal;
  Ref<GameObject> lockonObj;
  Ref<GameObject> lifeObj, lifeRedObj, apObj;
  Ref<GameObject> bossLifeObj, bossLifeBackObj;
  bool defFlag = false;
  Ref<GameObject> sikoUiButton, lockonUiButton, shotUiButton, uiButton, uiLRButton;
  // Battle buttons "pr", "sub", "def2", "def1", "autoSw", "trunEnd", "option".
  Ref<SButton> prButton, subButton, def2Button, def1Button, autoButton, trunEndButton, optionButton;
  bool zakoFlag = false;  // small enemy: small fall effect, 10 gold, no camera shake
  Ref<GameObject> fireObj;
  float rot = 0;  // torque of this frame
  Vector2 oldPosRight, oldPosLeft;
  TemplateRef prBullet, subBullet, matBullet, sideBullet, nearBullet;
  weapon prWeapon, subWeapon, sideWeapon, nearWeapon, lockonWeapon;
  int moveAp = 3, prAp = 100, subAp = 100;
  int prWaza = 0, subWaza = 0, sideWaza = 0, nearWaza = 0;
  Ref<GameObject> redFlare;
  Ref<GameObject> eyeObj;
  bool eyeFlag = false;
  Ref<GameObject> smookObj;
  Ref<GameObject> backFireObj;
  bool backFireFlag = false;
  float waitTime = 0, workerTime = 0;
  bool inFlag = true;
  Color myColor{1, 1, 1, 1};
  int hitDamege = 0;   // last life change, negative for damage
  int damegePlus = 0;  // running damage total shown while the hit flash runs
  float speed = 720;   // thrust strength passed to the controller
  Vector2 goPos, tagetPos;
  Ref<SpriteRenderer> rd;  // damage tint sprite
  Ref<SpriteRenderer> mySr, lifeBarSr, maraSr;
  Ref<GameObject> maraObj;
  std::array<RaycastHit2D, 5> rh{};
  Ref<baseUnit> lockonBall;
  int Armor = 1;
  float attackRange = 3;
  int attackPattern = -1, oldAttackPattern = -1;
  Ref<TextMesh> tm, tmLifeView, tmDef1Per, tmDef2Per;
  std::array<int, 3> gatya{};
  Ref<Renderable> wingmanRenderer;
  float kaihiRitu = 30, bougyoRitu = 30;
  float lockonUse = 0;
  Ref<GameObject> sitoObj, scoopObj, backAttackObj;
  float baseRot = 0;
  bool escFlag = false;
  float escTime = 0;
  std::vector<std::string> anmSp, anmActionSp;  // sprite names
  std::string anmOrg;
  int anmCount = 0, anmIntval = 8, anmIntvalDelta = 0;
  Anm anm = Anm::Normal;
  float moveTime = 0;
  bool boss = false;
  bool dedFlag = false;
  int barrier = 0;
  int cost = 10;
  TemplateRef miniObj;
  Ref<GameObject> flagObj;
  float mutekiTime = 0;
  bool utikaesiFlag = false;
  Ref<NoiseEffect> nas;
  Ref<GameObject> modelObj;
  bool colorFlag = false;  // set when the unit fires
  Ref<GameObject> megaB;   // "Magma Burst", hidden when a burst ends
  // HUD and scene objects found at creation.
  Ref<GameObject> lifeScene, lifeRedScene, scoopScene, apScene, redFlareScene, eyeFlare;
  Ref<GameObject> gunObj;

  // The template this unit was made from (the dump names it).
  std::string templateName;

 private:
  Routine Appear();
  Routine BossFall(bool last);
  Routine Defeat();
  void DrawHud(bool drawsBars);
  void Animate(float appliedForce);
  void ReboundRetarget();
  void HitEffectAt(Vector2 point);
  bool appearStarted_ = false;
  bool wingmanFound_ = false;
  bool playerFound_ = false;
};

}  // namespace halvion

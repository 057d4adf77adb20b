#pragma once
// What every battle body shares: the craft `ball` and the boss parts derive from it.
// The six overridable operations keep this order: TrunStart, FindEnemy, Create, TurningOver,
// Recovery, CommonWazaAction.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

#include "platform/content/registry.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "state/damege_info.h"
#include "state/option_data.h"

namespace halvion {

class Amy;
class BattleHost;
class commonShot;
class Rigidbody2D;
class Renderable;
class GameObject;
class baseUnit;

// Multi lock-on targets a unit can hold.
inline constexpr int kUnitLockonSlots = 10;

// What every battle body keeps, grouped by what it is for. `baseUnit` derives from each group,
// so the fields keep their names on the unit (`u.life`, `&ball::Ap`).

// Side, slot and army.
struct UnitSide {
  int Type = 0;  // 0 player side, 1 regular enemy, 2 large enemy, 3 boss (count clear), 4 last boss
  int No = 0;    // turn slot, set by the roster
  std::optional<OptionData> optionData;  // the special move carried, set at battle start
  bool autoFlag = false;                 // the wingman is driven by the AI
  Ref<Amy> amy;                          // the army this unit belongs to (template)
};

// Life.
struct UnitLife {
  float maxLife = 10;       // life when whole
  float life = 0;           // life left; the unit falls at 0
  float hokakuRitu = 0.2f;  // capture threshold as a part of maxLife
  float hitTime = 0;        // seconds of hit flash left; -1 from the first frame
};

// AP, turn timing and upgrades.
struct UnitTurn {
  int Ap = 0;      // AP left this turn
  float wait = 8;  // start delay of the turn, falling by 10 a second
  // Upgrade levels of shot speed, damage and reload; no shipped aircraft sets them yet.
  int speedLevel = 0, damegeLevel = 0, rapidLevel = 0;
};

// Weapon timing, written by every launched shot, and the moves' counters.
struct UnitFiring {
  float interval = 0;         // the last shot's rapid: wait before the slot fires again
  float freeShot = 0;         // degrees, angle offset of the free-angle pattern
  int oneShot = 1;            // volleys per turn; 1 again at every turn start
  float startReloadTime = 0;  // the last shot's reload time, given to the slot once its volleys are spent
  int finshCount = 0;         // burst charge; above 5 it halves the player's turning
  // Boost and ram counters, growing by 4000 a second; the moves reset them to 0.
  float KasokuCount = 0;
  float TaiatariCount = 0;
  // Multi lock-on: targets and their markers.
  int mLockonCount = 0;
  std::array<Ref<GameObject>, kUnitLockonSlots> mLockonObj{};
  std::array<Ref<baseUnit>, kUnitLockonSlots> mLockon{};
};

// Sight.
struct UnitSight {
  bool lookFlag = false;     // seen by the player side
  bool tmpLookFlag = false;  // sight result of this frame
  int lookRange = 50;        // half-angle of the field of view, degrees
  Ref<baseUnit> tgtBall;     // the enemy this unit goes for
};

// Body and pictures.
struct UnitBody {
  Ref<Rigidbody2D> rb;  // the unit's body, found at creation
  Vector2 acc;          // forces of this frame, applied at the next physics step
  Ref<Renderable> renderer, lifeBarRenderer, lifeBarBackRenderer;  // hull, life bar, its back
  float bodySize = 0.4f;         // distance from the centre at which shots appear
  Ref<GameObject> baseObj;       // turret base of the Cannon and Toride shapes
  Ref<Renderable> baseRenderer;  // its picture
};

class baseUnit : public Component,
                 public UnitSide,
                 public UnitLife,
                 public UnitTurn,
                 public UnitFiring,
                 public UnitSight,
                 public UnitBody {
 public:
  static constexpr int kLockonSlots = kUnitLockonSlots;

  baseUnit();

  // ---- overridable operations, in slot order
  // Start of turn `trun` for this unit. Nothing in the base.
  virtual void TrunStart(int trun) {}
  // Works out which enemies the player side sees (the AI's sight pass). Nothing in the base.
  virtual void FindEnemy(bool wingman) {}
  // Creation step: finds the renderer and the body and sets the body's drag to 2.7.
  virtual void Create();
  // Turning and healing shots of an army. Nothing in the base.
  virtual void TurningOver(Amy* a) {}
  virtual void Recovery(Amy* a) {}
  // The weapon pattern switch; forwards to the weapon actions (battle/weapons/).
  virtual void CommonWazaAction(int waza, const TemplateRef& bullet);

  // A hit delivered by a shot or a blast. Nothing in the base; `ball` resolves it.
  virtual void SetAcc(DamegeInfo& d) {}
  // True for a boss part (a unit carried by a boss); its aimed shots go for the player's craft.
  virtual bool IsPart() const { return false; }

  // ---- weapon actions of the base set (forwards to battle/weapons/)
  void StopAction(const TemplateRef& bullet);
  void LaserAction(const TemplateRef& bullet);
  void PowerAction(const TemplateRef& bullet);
  void FiveWayAction(const TemplateRef& bullet);
  void ThreeWayAction(const TemplateRef& bullet);
  void DanmakuAction(const TemplateRef& bullet);
  void DanmakuAction2(const TemplateRef& bullet);
  void DanmakuAction3(const TemplateRef& bullet);
  void DanmakuAction4(const TemplateRef& bullet);
  void RaundAction(const TemplateRef& bullet);
  void BackAction(const TemplateRef& bullet);
  void FreeAction(const TemplateRef& bullet);
  void TwinAction(const TemplateRef& bullet);
  void MMisailAction(const TemplateRef& bullet);
  void TagetAction(const TemplateRef& bullet, Vector2 pos);
  void CallPowerAction(const TemplateRef& bullet, float time);
  // Timed weapon routines, started by name ("DanmakuOver" ... "DanmakuOver4", "FinshOver")
  // with (template, whole number) so each kind of unit runs its own version.
  virtual Routine DanmakuOver(TemplateRef bullet, int n);
  virtual Routine DanmakuOver2(TemplateRef bullet, int n);
  virtual Routine DanmakuOver3(TemplateRef bullet, int n);
  virtual Routine DanmakuOver4(TemplateRef bullet, int n);
  virtual Routine FinshOver(TemplateRef bullet, int n);
  // False (and nothing started) for a name that is none of those.
  bool StartWeaponRoutine(std::string_view name, const TemplateRef& bullet, int n);
  // A copy of the shot template at `at`, turned to `heading`, with this unit as parent and side;
  // null when the template is missing or carries no shot.
  commonShot* NewShot(const TemplateRef& bullet, Vector3 at, float heading);
  // Launches one shot at `angle` as the immediate patterns do (upgrades applied).
  commonShot* LaunchShot(const TemplateRef& bullet, float angle, float heading);
  // The unit's weapon timing taken from a launched shot.
  void TakeShotTiming(const commonShot& shot);
  // ---- end of weapon actions

  void Awake() override { Create(); }

  int TrunNo() const { return No; }
  void set_TrunNo(int no) { No = no; }
  // `v` applied to the body as an impulse.
  void AddForce(Vector2 v);

  Rigidbody2D* body() const;
  // The battle this unit fights in, found once on the scene object "main"; null without one.
  BattleHost* host();

 private:
  Ref<BattleHost> host_;
};

}  // namespace halvion

#pragma once
// The battle director on the scene object "main" of scene "main". Stage select, stage
// loading, the roster `allBalls`, the turn index `Trun`, the camera, pause and the clears.
// Units, shots and stage objects reach it through the BattleHost it implements.
#include <string>
#include <vector>

#include "battle/director/battle_rules.h"
#include "battle/units/battle_host.h"
#include "platform/content/registry.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "ui/stage_select_mode.h"

namespace halvion {

class baseUnit;
class ball;
class Camera;
class LineRenderer;
class TextMesh;
class stageLR;
class Encount;
class messageBox;
class SelectButtons;

class main : public BattleHost, public StageSelectMode {
 public:
  // Its content fields, for the component registry.
  static void Bind(ComponentRegistry& registry);
  // ---- scene hooks
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnApplicationPause(bool paused) override;

  // ---- the host the units see
  const std::vector<Ref<baseUnit>>& Roster() const override { return allBalls; }
  int ActingSlot() const override { return Trun; }
  int SlotCount() const override { return maxTrun; }
  void SlotOutOfAp(baseUnit& unit) override;
  void RosterChanged() override { InitBall(); }
  void EnemyDown(ball& unit) override { BallDestroyed(&unit); }
  void BossDown(ball& unit) override;
  void LastBossDown(ball& unit) override { AllBallDestroyed(&unit); }
  void WingmanLost(ball& unit) override;
  void PlayerFalling(ball& unit) override;
  void StartBannerDone() override { isstarted = false; }
  void ShakeCamera(float seconds) override { guake = seconds; }
  void LookAt(Vector3 pos) override { SetCamera(pos); }
  void OfferViewPoint(Vector3 pos, bool playerSide) override;
  void SetScoop(float reach) override { scoop = reach; }
  Camera* BattleCamera() const override;
  baseUnit* Followed() const override;
  bool Frozen() const override;
  bool Fighting() const override { return !ismenu && !ispause && !isstarted; }
  bool Invincible() const override { return isMuteki; }
  bool Cleared() const override { return clearFlag; }
  int Level() const override { return level; }
  int PhysicsSteps() const override { return commonCount; }
  Vector2 WorldBound() const override { return maxWorldPoint; }
  const std::vector<Ref<GameObject>>& Meteors() const override { return meteoObj; }
  bool FireHeld() const override { return isPmFire; }

  // ---- operations
  const std::vector<Ref<baseUnit>>& AllBalls() const { return allBalls; }
  void InitBall() { InitBall(false); }
  // Rebuilds the roster; with `aaa` only the player's own unit of the player side is taken.
  void InitBall(bool aaa);
  void NextTrun();
  void SetCamera(Vector3 pos);
  // An enemy was destroyed or captured: counts down, clears the stage at zero.
  void BallDestroyed(ball* me);
  // The last boss fell: clears the stage at once.
  void AllBallDestroyed(ball* me);
  bool isStarted() const { return isstarted; }
  void set_isStarted(bool v) { isstarted = v; }
  // Message boxes and hints of the toolkit wait while this is true.
  bool isMenu() const override { return ismenu; }
  bool isPause() const { return ispause; }
  int getStageNumber() const { return stagenumber; }
  void Pause();
  // Appends to the roster; nothing while there is none.
  void AddUnit(baseUnit* b);
  void loadstage(int number);
  void StartButton();
  void Refresh();
  // Keeps StageData.Meteo meteors alive (one new per call).
  void Meteo();
  // Enemy calls (the scene may use them).
  void LoadBall(Encount& e);
  void RivalCallAction(Encount& e) { LoadBall(e); }
  void EnemyCallAction();
  void StgEnemyCallAction();
  // Starts the load sequence (as the start button does).
  void StartLoad();

  // ---- editor fields
  int maxstage = 3;
  TemplateRef bar, wingmanTrun, enemyTrun;  // turn banners
  bool isPmFire = false;
  bool levelSelect = false;
  std::string LeftTexture = "ui/left", StartTexture = "ui/start", RightTexture = "ui/right";
  std::string MenuTexture = "ui/menu", ResumeTexture = "ui/resume";
  std::vector<std::string> LevelTexture{"ui/level0", "ui/level1", "ui/level2"};
  std::vector<TemplateRef> meteoPrefab;
  TemplateRef dammyPrefab;           // stand-by player unit when the unit table is missing
  Ref<SelectButtons> selectButtons;  // pad cursor over the level buttons

  // ---- state
  Ref<GameObject> enemyTrunObj;
  int stagenumber = 1;
  std::string prefab;  // template name of the loaded stage
  Ref<GameObject> stage;
  int ballnumber = 0;  // enemies left before the stage is cleared
  int maxTrun = 0;     // 2, or 3 with a wingman
  int Trun = 0;
  bool isstarted = false;  // start banner showing
  bool ismenu = true;      // stage-select mode
  bool ispause = false;
  bool isMuteki = false;  // the player's unit fell; units ignore contacts
  bool clearFlag = false;
  bool loadFlag = false;
  bool worningFlag = false;
  int commonCount = 0;  // physics steps since battle start
  int level = 0;
  std::vector<Ref<baseUnit>> allBalls;
  Ref<baseUnit> mainBall;
  Ref<ball> lockObj;
  Vector3 cameraPos;
  float cameraRot = 0;  // radians
  Vector3 viewPoint;
  bool viewFlag = false;
  float scoop = 0;
  float guake = 0;  // seconds of camera shake left
  float lookRet = 0;
  int lookViewCount = 0;
  Ref<LineRenderer> lineRenderer;
  Ref<Camera> mainCamera, uiCamera;
  Ref<messageBox> msgBox;  // message box that freezes the battle while shown
  Ref<stageLR> sg;
  float encountTime = 0, skipTime = 0;
  int encountCount = 0;
  std::vector<Ref<GameObject>> allEncount;
  Vector2 maxWorldPoint;
  std::vector<Ref<GameObject>> meteoObj;
  Ref<GameObject> MessageObj, MessageObj2, MessageObj3, sp0;
  Ref<GameObject> StageObj;
  Ref<TextMesh> tm;
  Ref<GameObject> StageInfoObj;
  Ref<TextMesh> stageTm;
  Ref<GameObject> StageInfoback;
  Ref<GameObject> puaseButton;
  Ref<GameObject> bg1;
  bool leftKey = false, rightKey = false, leftPush = false, rightPush = false;

 private:
  // Interface objects found at creation, so they can be shown again once hidden.
  struct Piece {
    Ref<GameObject> object;
    bool button = false;  // a sprite button (shown through the button) or a plain image
  };
  std::vector<Piece> battleInterface_;
  Ref<baseUnit> ownUnit_;  // the player's own unit, first of the roster
  Routine LoadSequence();
  Routine Ending();
  Routine ClearChime();
  void DrawButtons();
  void StageSelect();
  void UpdateCamera();
  void SetPaused(bool paused, bool blur);
  void ShowBattleInterface(bool show);
  void Finish();  // common record work of both clears
  void EnemyCallSpawn(Encount& e);
  Routine SpawnRepeat(Ref<Encount> e);
  bool loading_ = false;  // the load sequence is running
  // Bounds a turn the computer plays (see battle::TurnOverdue).
  void WatchTurn(float dt);
  bool ComputerTurn() const;
  battle::TurnWatch turnWatch_;
};

}  // namespace halvion

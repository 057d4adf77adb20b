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

// The director's state, grouped by what it is for. `main` derives from each group, so the
// fields keep their names on the director (`d.Trun`, `&main::maxstage`).

// Content of the scene object "main".
struct DirectorContent {
  int maxstage = 3;                         // stages the select offers
  TemplateRef bar, wingmanTrun, enemyTrun;  // turn banners
  bool isPmFire = false;                    // fire held by the page's touch pad
  bool levelSelect = false;                 // the start button opens the level choice
  std::string LeftTexture = "ui/left", StartTexture = "ui/start", RightTexture = "ui/right";
  std::string MenuTexture = "ui/menu", ResumeTexture = "ui/resume";
  std::vector<std::string> LevelTexture{"ui/level0", "ui/level1", "ui/level2"};  // per level
  std::vector<TemplateRef> meteoPrefab;  // meteor templates, one picked per meteor
  TemplateRef dammyPrefab;               // stand-by player unit when the unit table is missing
  Ref<SelectButtons> selectButtons;      // pad cursor over the level buttons
};

// The roster, the turns and the stage being fought.
struct DirectorTurns {
  int stagenumber = 1;                      // stage chosen, 1-based
  std::string prefab;                       // template name of the loaded stage
  Ref<GameObject> stage;                    // the loaded stage object
  int ballnumber = 0;                       // enemies left before the stage is cleared
  int maxTrun = 0;                          // 2, or 3 with a wingman
  int Trun = 0;                             // the acting slot, 0 the player
  int commonCount = 0;                      // physics steps since battle start
  int level = 0;                            // difficulty level chosen, 0..2
  std::vector<Ref<baseUnit>> allBalls;      // the roster, in turn-slot order
  Ref<baseUnit> mainBall;                   // the unit the camera follows
  Ref<GameObject> enemyTrunObj;             // the enemy-turn banner while shown
  Ref<stageLR> sg;                          // the stage's encounter list
  float encountTime = 0;                    // seconds until the next encounter may come
  float skipTime = 0;                       // seconds gathered towards the next marker sweep, below 1
  int encountCount = 0;                     // encounters of the list already called
  std::vector<Ref<GameObject>> allEncount;  // encounter markers on the field
  Vector2 maxWorldPoint;                    // half-size of the battle area, world units
  std::vector<Ref<GameObject>> meteoObj;    // meteors alive
};

// The camera.
struct DirectorCamera {
  Ref<ball> lockObj;               // a falling unit the camera holds on
  Vector3 cameraPos;               // world position the camera moves to
  float cameraRot = 0;             // radians
  Vector3 viewPoint;               // world point a unit asked the camera to look at
  bool viewFlag = false;           // a view point was offered this frame
  float scoop = 0;                 // look-ahead distance, world units
  float guake = 0;                 // seconds of camera shake left
  float lookRet = 0;               // degrees, sweep of the sight line across the field of view
  int lookViewCount = 0;           // sight sweeps done
  Ref<LineRenderer> lineRenderer;  // draws the sight line
  Ref<Camera> mainCamera, uiCamera;
  float scrollSpeed = 1;    // the stage's scroll, 0 held to 1 full
  Vector2 minWorldPoint;    // lower left corner of the camera's view, world units
  bool scrollHeld = false;  // something set the scroll since the last frame
};

// Stage select, pause and the clears.
struct DirectorModes {
  bool isstarted = false;    // start banner showing
  bool ismenu = true;        // stage-select mode
  bool ispause = false;      // the pause menu is open
  bool isMuteki = false;     // the player's unit fell; units ignore contacts
  bool clearFlag = false;    // the stage is cleared
  bool loadFlag = false;     // the stage is being loaded
  bool worningFlag = false;  // the boss warning has been shown
  Ref<messageBox> msgBox;    // message box that freezes the battle while shown
  Ref<GameObject> MessageObj, MessageObj2, MessageObj3, sp0;  // message lines and their sprite
  Ref<GameObject> StageObj;                                   // stage title
  Ref<GameObject> pauseTitle;                                 // the pause menu's title while shown
  Ref<TextMesh> tm;                                           // the stage title's text
  Ref<GameObject> StageInfoObj;                               // stage info line
  Ref<TextMesh> stageTm;                                      // its text
  Ref<GameObject> StageInfoback;                              // its back
  Ref<GameObject> puaseButton;                                // the pause button
  Ref<GameObject> bg1;                                        // stage-select background
  Ref<GameObject> Map;                  // the stage map of the select, when the scene has one
  std::vector<Ref<GameObject>> stages;  // "stages_0" ... one per stage offered, null where missing
  // Stage-select keys: the arrow buttons pressed this frame, and the held state of each side.
  bool leftKey = false, rightKey = false, leftPush = false, rightPush = false;
};

class main : public BattleHost,
             public StageSelectMode,
             public DirectorContent,
             public DirectorTurns,
             public DirectorCamera,
             public DirectorModes {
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
  Camera* InterfaceCamera() const override;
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
  float ScrollSpeed() const override { return scrollSpeed; }
  void SetScrollSpeed(float speed) override;
  Vector2 MinWorldPoint() const override { return minWorldPoint; }
  bool SelectingStage() const override { return ismenu; }
  int StageNumber() const override { return stagenumber; }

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
  void Meteo() override;
  // Enemy calls (the scene may use them).
  void LoadBall(Encount& e);
  void RivalCallAction(Encount& e) { LoadBall(e); }
  void EnemyCallAction();
  void StgEnemyCallAction();
  // Starts the load sequence (as the start button does).
  void StartLoad();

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
  void UpdateScroll();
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

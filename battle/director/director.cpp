// The director: creation, stage select, the load sequence, battle start, roster and turns.
#include <algorithm>
#include <cstdio>

#include "battle/boss/parts.h"
#include "battle/director/battle_rules.h"
#include "battle/director/main.h"
#include "battle/stage/banners.h"
#include "battle/stage/stage_lr.h"
#include "battle/units/ball.h"
#include "battle/units/spawn.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/effects/blur_effect.h"
#include "platform/render/line_renderer.h"
#include "platform/render/renderable.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/system/system.h"
#include "state/common_data.h"
#include "state/global_param.h"
#include "state/resources_data.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_sound.h"
#include "ui/class_tool_text.h"
#include "ui/message_box.h"
#include "ui/s_button.h"
#include "ui/sound_manager.h"

namespace halvion {

namespace {
const char* const kButtonPieces[] = {"sub", "pr", "def1", "def2", "autoSw", "trunEnd", "option"};
const char* const kImagePieces[] = {"disp", "ap",       "Score", "def1Per", "def2Per",
                                    "mara", "lifeView", "life",  "lifeRed"};
// Shown again at battle start ("mara" and "autoSw" stay as the units leave them).
bool ShownAtStart(const std::string& name) { return name != "mara" && name != "autoSw"; }

// Hides a piece through its button or its renderers and leaves the object in the scene, so the
// same reference can show it again later. A missing object is skipped.
void SetShown(GameObject* o, bool button, bool shown) {
  if (!o) return;
  if (button) {
    if (auto* b = o->GetComponent<SButton>()) b->SetVisible(shown);
    return;
  }
  for (Renderable* r : o->GetComponentsInChildren<Renderable>(true)) r->SetEnabled(shown);
}

void SetTextOf(const Ref<TextMesh>& t, const std::string& s) {
  if (TextMesh* text = t.get()) text->text = s;
}

// Pads to two digits: 7 gives stage07 and 12 gives stage12. Stage templates must be named this way
// to be found by loadstage.
std::string StageTemplateName(int number) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "stage%02d", number);
  return buf;
}

// A negative track only stops the music that is playing.
void PlayMusic(int track) {
  if (SoundManager* s = SoundManager::Instance()) {
    s->StopBGM();
    if (track >= 0) s->PlayBGM(track);
  }
}
}  // namespace

void main::Awake() {
  World& w = world();
  if (GameObject* o = w.Find("Main Camera")) mainCamera = o->GetComponent<Camera>();
  if (GameObject* o = w.Find("Camera")) uiCamera = o->GetComponent<Camera>();
  if (mainCamera) cameraPos = mainCamera->transform().position();
}

// Prepares the stage select: battle pieces are hidden but remembered in battleInterface_, the
// scene's labels are looked up, and the record is loaded. StartButton later uses the same
// references to swap the menu for the battle interface.
void main::Start() {
  World& w = world();
  puaseButton = w.Find("puase");
  SetShown(puaseButton.get(), true, false);
  for (const char* name : kButtonPieces) {
    GameObject* o = w.Find(name);
    battleInterface_.push_back({o, true});
    SetShown(o, true, false);
  }
  for (const char* name : kImagePieces) {
    GameObject* o = w.Find(name);
    battleInterface_.push_back({o, false});
    SetShown(o, false, false);
  }
  lineRenderer = GetComponent<LineRenderer>();
  // Adds a line only when the object has none, with the two points and widths set here. An
  // existing line keeps its own settings; either one starts disabled.
  if (!lineRenderer) {
    LineRenderer* line = gameObject().AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetWidth(0.03f, 0.01f);
    lineRenderer = line;
  }
  lineRenderer->SetEnabled(false);
  sp0 = w.Find("sprite0");
  MessageObj = w.Find("Message");
  MessageObj2 = w.Find("Message2");
  MessageObj3 = w.Find("Message3");
  StageObj = w.Find("Stage");
  if (StageObj) tm = StageObj->GetComponent<TextMesh>();
  StageInfoObj = w.Find("StageInfo");
  if (StageInfoObj) stageTm = StageInfoObj->GetComponent<TextMesh>();
  StageInfoback = w.Find("StageInfoback");
  Map = w.Find("Map");
  stages.clear();
  // A stage object that is not found still takes an entry, so index i keeps standing for stages_i.
  for (int i = 0; i < maxstage; ++i) stages.push_back(w.Find("stages_" + std::to_string(i)));
  lockObj.reset();
  GlobalParam* record = GlobalParam::GetInstance();
  record->Load();
  level = record->level;
  stagenumber = record->stage;
  // The saved stage may lie outside 1..maxstage, in which case selection restarts at 1. This must
  // precede Refresh, which looks up the text and cleared mark by this number.
  if (stagenumber < 1 || stagenumber > maxstage) stagenumber = 1;
  PlayMusic(7);
  Refresh();
}

// Brings the stage text and the cleared mark in line with stagenumber. Call it after changing the
// number; both lookups check their range, so an unknown stage shows an empty text and no mark.
void main::Refresh() {
  commonData* cd = commonData::GetInstance();
  std::string info;
  if (cd) {
    const auto& list = System::IsJapanese() ? cd->stageInfo : cd->stageInfoEn;
    if (stagenumber >= 0 && stagenumber < static_cast<int>(list.size())) info = list[stagenumber];
  }
  SetTextOf(stageTm, info);
  if (MessageObj)
    if (auto* t = MessageObj->GetComponent<TextMesh>()) t->text.clear();
  GlobalParam* record = GlobalParam::GetInstance();
  bool cleared = stagenumber >= 0 && stagenumber < GlobalParam::kSlots && record->clear[stagenumber] != 0;
  SetShown(MessageObj.get(), false, cleared);
  SetShown(sp0.get(), false, cleared);
}

bool main::Frozen() const {
  const messageBox* box = msgBox.get();
  return box && box->ViewFlag;
}

void main::Update() {
  ClassTool::UpdateButton();
  // An open message box stops everything below, including pause input, camera, scrolling and stage
  // selection. Button state is updated before this check, so it stays current while the box is
  // open.
  if (Frozen()) return;
  DrawButtons();
  if (!ismenu) {
    SButton* pause = puaseButton ? puaseButton->GetComponent<SButton>() : nullptr;
    if (Input::GetKeyDown("escape") || Input::GetKeyDown(KeyCode::JoystickButton6) ||
        (pause && pause->OnePush())) {
      ClassTool::Se(5);
      SetPaused(!ispause, true);
    }
  }
  // Entry 0 is the player's own unit as long as it lives, because InitBall puts it first.
  if (!allBalls.empty() && allBalls[0]) UpdateCamera();
  UpdateScroll();
  if (SoundManager* s = SoundManager::Instance())
    if (mainCamera) s->transform().SetPosition(mainCamera->transform().position());
  if (ismenu) StageSelect();
  guake -= Time::deltaTime();
}

void main::FixedUpdate() {
  if (!ismenu) ++commonCount;
  // Turn time is counted in fixed steps and stands still in the menu, behind a message box and
  // after a clear, so none of these can use up the idle limit of a turn.
  if (Fighting() && !Frozen() && !clearFlag && !isMuteki) WatchTurn(Time::fixedDeltaTime());
}

void main::OnApplicationPause(bool paused) {
  // Only the loss of focus is handled: coming back leaves the battle paused until something calls
  // SetPaused(false).
  if (paused && !ismenu) {
    ispause = true;
    Time::SetTimeScale(0);
  }
}

void main::Pause() {
  ispause = true;
  Time::SetTimeScale(0);
}

// The blur effect is added at the first blurred pause and then reused, enabled or disabled.
// Resuming disables it whether or not this pause asked for blur, and also restores normal time
// scale and the 0.02 s fixed step.
void main::SetPaused(bool paused, bool blur) {
  ispause = paused;
  Camera* cam = mainCamera.get();
  BlurEffect* effect = cam ? cam->GetComponent<BlurEffect>() : nullptr;
  if (paused) {
    if (blur && cam && !effect) effect = cam->gameObject().AddComponent<BlurEffect>();
    if (blur && effect) effect->SetEnabled(true);
    Time::SetTimeScale(0);
  } else {
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0.02f);
    if (effect) effect->SetEnabled(false);
  }
}

void main::StageSelect() {
  GlobalParam* record = GlobalParam::GetInstance();
  // A new player skips the selection and goes straight to stage 1 at level 0. The flag is saved
  // before loading, so this happens once per record.
  if (record->first == 0) {
    record->first = 1;
    record->Save();
    stagenumber = 1;
    level = 0;
    StartLoad();
  }
  float h = Input::GetAxis("Horizontal");
  bool left = Input::GetKey("left") || h < -0.5f || Input::GetKey(KeyCode::JoystickButton9) || leftKey;
  bool right = Input::GetKey("right") || h > 0.5f || Input::GetKey(KeyCode::JoystickButton11) || rightKey;
  if (left) {
    // leftPush and rightPush remember the previous frame, so a held key or stick moves one stage
    // and must be released before the next step. Stepping left from 1 wraps to maxstage.
    if (!leftPush) {
      stagenumber = battle::StepStage(stagenumber, -1, maxstage);
      Refresh();
    }
    leftPush = true;
  } else {
    leftPush = false;
  }
  if (right) {
    if (!rightPush) {
      stagenumber = battle::StepStage(stagenumber, +1, maxstage);
      Refresh();
    }
    rightPush = true;
  } else {
    rightPush = false;
  }
  // These two requests last a single frame; whoever sets them must set them again for another
  // frame of input.
  leftKey = rightKey = false;
  const std::string n = std::to_string(stagenumber);
  SetTextOf(tm, ClassTool::JpEn("ステージ " + n, "STAGE " + n));
}

void main::StartLoad() {
  // Guards against a second LoadSequence, which would load the stage and start the battle twice.
  // loadFlag is raised at once, before the coroutine's first wait is over, so AutoplayDriver can
  // see the load in the same frame.
  if (loading_) return;
  loadFlag = true;
  loading_ = true;
  StartCoroutine(LoadSequence());
}

Routine main::LoadSequence() {
  ClassTool::ClearButton();
  SetTextOf(stageTm, ClassTool::JpEn("読み込み中", "Loading"));
  co_await Wait{0.1f};
  // The stage must exist before StartButton, which reads its music and wingman setting and builds
  // the roster from its children. The flags drop last, so the load counts as running until the
  // battle is set up.
  loadstage(stagenumber);
  co_await Wait{0.1f};
  StartButton();
  loadFlag = false;
  loading_ = false;
}

void main::loadstage(int number) {
  World& w = world();
  if (GameObject* old = stage.get()) w.Destroy(old);
  stage.reset();
  prefab = StageTemplateName(number);
  scrollSpeed = 1;
  GameObject* instance = w.Instantiate(prefab, {0, 0, 0}, 0);
  stage = instance;
  // Counts direct children tagged "eneBall" only; parts nested below an enemy do not raise the
  // number. If the template gives no instance the count stays 0.
  ballnumber = 0;
  if (!instance) return;
  for (Transform* child : instance->transform().children())
    if (child->gameObject().CompareTag("eneBall")) ++ballnumber;
}

namespace {
// A player-side unit from the aircraft table, or null when the table cannot give one.
GameObject* MakePlayerUnit(World& w, int index, Vector3 at) {
  commonData* cd = commonData::GetInstance();
  if (!cd || index < 0 || index >= static_cast<int>(cd->plBalls.size())) return nullptr;
  return w.Instantiate(cd->plBalls[index].name, at, 0);
}

ball* SetUpPlayerSide(GameObject* o, const std::string& templateName, int unitLevel, int optionIndex,
                      const char* marker) {
  if (!o) return nullptr;
  // InitBall finds the player's side by this tag, and Type 0 sets these units apart from enemies,
  // for example in AutoplayDriver::CloseIn.
  o->tag = "plBall";
  ball* unit = o->GetComponent<ball>();
  if (!unit) return nullptr;
  unit->Type = 0;
  unit->lookFlag = true;
  unit->level = unitLevel;
  unit->templateName = templateName;
  World& w = o->world();
  // A marker in the stage overrides the default start position and is then removed. Without one
  // the unit stays where it was created.
  if (GameObject* point = w.Find(marker)) {
    o->transform().SetPosition(point->transform().position());
    w.Destroy(point);
  }
  commonData* cd = commonData::GetInstance();
  // An option index outside the table leaves the unit's own optionData unchanged.
  if (cd && optionIndex >= 0 && optionIndex < static_cast<int>(cd->optionData.size()))
    unit->optionData = cd->optionData[optionIndex];
  return unit;
}
}  // namespace

// Turns the loaded stage into a running battle. The order matters: units are created and tagged
// first, then the record is charged and saved, then InitBall gathers the roster, and only then
// does each unit get its first TrunStart.
void main::StartButton() {
  World& w = world();
  GlobalParam* record = GlobalParam::GetInstance();
  commonData* cd = commonData::GetInstance();
  clearFlag = false;
  commonCount = 0;
  ismenu = false;
  isMuteki = false;
  isstarted = true;
  Trun = 0;
  for (GameObject* o : {MessageObj.get(), MessageObj2.get(), MessageObj3.get(), StageObj.get(), sp0.get()})
    SetShown(o, false, false);
  // One slot for the player and one shared by all enemies; a stage with a wingman raises this to
  // three.
  maxTrun = 2;

  int cha = record->cha;
  GameObject* own = MakePlayerUnit(w, cha, {0, -2.9f, 0});
  std::string ownName = own && cd ? cd->plBalls[cha].name : dammyPrefab.name;
  if (!own) own = battle::Spawn(dammyPrefab, {-0.9f, 0, 0});
  // Slot 0 stands in for an index outside the record's arrays, so the reads below stay in range.
  int chaSlot = cha >= 0 && cha < GlobalParam::kSlots ? cha : 0;
  ball* ownUnit =
      SetUpPlayerSide(own, ownName, record->unlock[chaSlot], record->option[chaSlot], "startPoint");
  ownUnit_ = ownUnit;

  if (GameObject* box = w.Find("MessageBox")) msgBox = box->GetComponent<messageBox>();
  sg = stage ? stage->GetComponent<stageLR>() : nullptr;
  PlayMusic(sg ? sg->bgm : 1);

  if (sg && sg->wingman) {
    maxTrun = 3;
    int wing = record->wingman;
    int wingSlot = wing >= 0 && wing < GlobalParam::kSlots ? wing : 0;
    GameObject* o = MakePlayerUnit(w, wing, {-2.3f, -3.6f, 0});
    // A non-null unit means MakePlayerUnit found the table and a valid index, so cd and
    // plBalls[wing] can be read here without another check.
    if (o)
      SetUpPlayerSide(o, cd->plBalls[wing].name, record->wingUnlock[wingSlot], record->wingOption[wingSlot],
                      "wingmanPoint");
  }
  GameObject* first = w.FindWithTag("plBall");
  mainBall = first ? first->GetComponent<baseUnit>() : nullptr;
  battle::Spawn(bar, {0, 0, 0});

  for (Piece& p : battleInterface_)
    if (GameObject* o = p.object.get(); o && ShownAtStart(o->name)) SetShown(o, p.button, true);
  SetShown(puaseButton.get(), true, true);
  SetShown(StageInfoObj.get(), false, false);
  SetShown(StageInfoback.get(), false, false);

  // Used up unless the stage is cleared (a record naming no real slot has nothing to use up).
  if (chaSlot == cha) record->unlock[chaSlot] -= 1;
  record->stage = stagenumber;
  record->level = level;
  record->getCap = 0;
  // Gold collected in battle starts from zero, since a clear adds the whole of getGold to the
  // score. Saving now keeps the used machine on record even if the battle is left without a
  // result.
  record->getGold = 0;
  record->Save();

  bg1 = w.Find("background1");
  InitBall(false);
  // Walks a copy, because a unit added through AddUnit during these calls would invalidate
  // iterators into allBalls.
  std::vector<Ref<baseUnit>> roster = allBalls;
  for (const Ref<baseUnit>& u : roster) {
    baseUnit* unit = u.get();
    if (!unit) continue;
    unit->TrunStart(Trun);
    if (auto* craft = dynamic_cast<ball*>(unit)) craft->InitBall();
  }
  if (resourcesData* res = resourcesData::GetInstance()) {
    for (const TemplateRef* t : {&res->destMessage, &res->hitPrefab, &res->burstPrefab, &res->coinPrefab})
      battle::Spawn(*t, {15, 200, 0}, 0, 0.1f);
  }
  if (cd) battle::Spawn(cd->explodePrefab, {15, 200, 0}, 0, 0.1f);
}

// Rebuilds allBalls in a fixed order: own unit, wingman, enemies each followed by their parts,
// then other surviving boss parts. No matches the turn slot, so with a wingman the numbers run 0,
// 1, 2, 2 and without one 0, 1, 1. Passing true keeps only the first player-side unit.
void main::InitBall(bool aaa) {
  World& w = world();
  std::vector<ball*> side;
  for (GameObject* o : w.FindGameObjectsWithTag("plBall")) {
    // An object waiting to be destroyed can still be found by tag, so it is filtered out here.
    if (o->destroyRequested()) continue;
    if (auto* unit = o->GetComponent<ball>(); unit && unit->alive()) side.push_back(unit);
  }
  // With nobody left on the player's side the old roster stays as it is.
  if (side.empty()) return;
  // The player's own unit first, then the wingman.
  if (baseUnit* own = ownUnit_.get())
    std::stable_partition(side.begin(), side.end(), [own](ball* u) { return u == own; });
  if (aaa) side.resize(1);
  std::vector<Ref<baseUnit>> roster;
  for (size_t i = 0; i < side.size(); ++i) {
    side[i]->No = static_cast<int>(i);
    if (i > 0)
      if (Renderable* r = side[i]->GetComponent<Renderable>()) r->material().color = {0.6f, 0.7f, 1, 1};
    roster.push_back(side[i]);
  }
  const int enemyNo = static_cast<int>(side.size());
  if (GameObject* s = stage.get()) {
    for (Transform* child : s->transform().children()) {
      GameObject& o = child->gameObject();
      if (!o.CompareTag("eneBall") || o.destroyRequested()) continue;
      auto* unit = o.GetComponent<baseUnit>();
      if (!unit || !unit->alive()) continue;
      unit->No = enemyNo;
      if (Renderable* r = o.GetComponent<Renderable>()) r->material().color = {1, 0.6f, 0.9f, 1};
      roster.push_back(unit);
      // Its parts (children tagged "eneBall") too, so blasts and lock-on still reach them
      // after the roster is rebuilt; they are no enemies of the stage's count.
      for (Transform* sub : o.transform().children()) {
        GameObject& p = sub->gameObject();
        if (!p.CompareTag("eneBall") || p.destroyRequested()) continue;
        if (auto* part = p.GetComponent<baseUnit>(); part && part->alive()) {
          part->No = enemyNo;
          roster.push_back(part);
        }
      }
    }
  }
  // Parts of bosses that arrived during the battle stay while they last.
  for (const Ref<baseUnit>& r : allBalls) {
    auto* part = dynamic_cast<parts*>(r.get());
    if (!part || !part->alive() || part->gameObject().destroyRequested()) continue;
    // Parts already added as children of an enemy are skipped, so none is listed twice.
    if (std::find(roster.begin(), roster.end(), r) != roster.end()) continue;
    part->No = enemyNo;
    roster.push_back(r);
  }
  // Replaced only at the end, because the loop above still reads the old roster.
  allBalls = std::move(roster);
}

void main::AddUnit(baseUnit* b) {
  // Units are ignored until InitBall has built a roster. Later ones join at the end, which keeps
  // the player at index 0.
  if (allBalls.empty() || !b) return;
  allBalls.push_back(b);
}

void main::NextTrun() {
  World& w = world();
  Trun = battle::NextTrunIndex(Trun, maxTrun);
  switch (battle::BannerFor(Trun, maxTrun)) {
    case battle::Banner::Enemy:
      // The enemy banner is remembered because it stays up until the next player or wingman turn
      // destroys it; the other banners are spawned without being kept.
      enemyTrunObj = battle::Spawn(enemyTrun, {-2, 0, 0});
      break;
    case battle::Banner::Player:
      if (GameObject* o = enemyTrunObj.get()) w.Destroy(o);
      ClassTool::Se(25);
      battle::Spawn(bar, {0, 0, 0});
      break;
    case battle::Banner::Wingman:
      if (GameObject* o = enemyTrunObj.get()) w.Destroy(o);
      battle::Spawn(wingmanTrun, {0, 0, 0});
      break;
  }
}

}  // namespace halvion

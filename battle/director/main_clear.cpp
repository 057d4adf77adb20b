// Stage clears by count and by the last boss, the ending, meteors and enemy calls.
#include "battle/director/battle_rules.h"
#include "battle/director/main.h"
#include "battle/stage/stage_lr.h"
#include "battle/units/ball.h"
#include "battle/units/spawn.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/render/renderable.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "state/class_tool_vectors.h"
#include "state/common_data.h"
#include "state/global_param.h"
#include "state/resources_data.h"
#include "ui/class_tool_sound.h"
#include "ui/message_box.h"
#include "ui/sound_manager.h"

namespace halvion {

// Ends a stage either when the count of enemies left reaches zero or at once with the last boss,
// and supplies the battle with meteors and encounters. Both clears give the camera the fallen
// unit, set clearFlag so the record is updated once, and start the ending, which slows time and
// then loads the clear scene. Encounters come from the stage's ordered list or from markers on the
// field; both ways spawn through SpawnRepeat and LoadBall.
void main::BallDestroyed(ball* me) {
  lockObj = me;
  ballnumber -= 1;
  if (ballnumber > 0) {
    ClassTool::Se(Random::Range(0, 10) == 0 ? 2 : 1);
    return;
  }
  if (clearFlag) return;  // a second last kill in the same frame clears nothing more
  clearFlag = true;
  ClassTool::Se(2);
  Time::SetTimeScale(0.3f);
  GlobalParam* record = GlobalParam::GetInstance();
  battle::ClearResult result = battle::ApplyCountClear(*record, stagenumber, Clock::NowText());
  // A negative index, or one past the table, leaves optionObj as it was. This has to come before
  // Save for the option to be in what is saved.
  if (result.optionIndex >= 0)
    if (commonData* cd = commonData::GetInstance();
        cd && result.optionIndex < static_cast<int>(cd->optionData.size()))
      record->optionObj = cd->optionData[result.optionIndex];
  StartCoroutine(Ending());
  record->Save();
}

void main::AllBallDestroyed(ball* me) {
  lockObj = me;
  if (clearFlag) return;
  clearFlag = true;
  StartCoroutine(ClearChime());
  Time::SetTimeScale(0.3f);
  Time::SetFixedDeltaTime(0.002f);
  GlobalParam* record = GlobalParam::GetInstance();
  battle::ApplyBossClear(*record, stagenumber);
  StartCoroutine(Ending());
  record->Save();
}

Routine main::ClearChime() {
  ClassTool::StopSe();
  co_await Wait{0.05f};
  ClassTool::Se(30);
}

Routine main::Ending() {
  Time::SetTimeScale(0.3f);
  // At 0.3 speed a 0.006 s step still falls every 0.02 real seconds, as often as in normal play.
  Time::SetFixedDeltaTime(0.006f);
  co_await Wait{1.1f};
  // Both time settings outlive this coroutine, so they are restored before the load; the next
  // scene would otherwise start in slow motion.
  Time::SetFixedDeltaTime(0.02f);
  Time::SetTimeScale(1);
  battle::LoadLevel("Clear");
}

void main::Meteo() {
  for (auto it = meteoObj.begin(); it != meteoObj.end(); ++it)
    if (!*it) {
      // Erasing invalidates the iterator, so one dead entry goes per call; any others left are not
      // counted as alive below.
      meteoObj.erase(it);
      break;
    }
  commonData* cd = commonData::GetInstance();
  int wanted = 0;
  // Stage 3 reads entry 2. A stage outside the table leaves wanted at 0, so no meteor is made.
  if (cd && stagenumber >= 1 && stagenumber <= static_cast<int>(cd->stageData.size()))
    wanted = cd->stageData[stagenumber - 1].Meteo;
  int alive = 0;
  for (const Ref<GameObject>& o : meteoObj)
    if (o) ++alive;
  if (alive >= wanted || meteoPrefab.empty()) return;
  const TemplateRef& pick = meteoPrefab[Random::Range(0, static_cast<int>(meteoPrefab.size()))];
  if (GameObject* o = battle::Spawn(pick, {Random::Range(-3.0f, 3.0f), Random::Range(-4.0f, 4.0f), 0}))
    meteoObj.push_back(o);
}

// ---- enemy calls

void Encount::Start() {
  // Only the marker's drawing is turned off; the object stays active and its position can still be
  // tested.
  if (auto* r = GetComponent<Renderable>()) r->SetEnabled(false);
}

namespace {
constexpr int kMessageImageX = 853 / 2, kMessageImageY = 480 / 2;  // screen centre, reference pixels
}  // namespace

// Places one entry's object 7 units from the camera's stored position, at the angle sitei, or at a
// random one within bure either side of zero when sitei is -1. An object without a ball is treated
// as a message and never joins the roster.
void main::LoadBall(Encount& e) {
  float angle = e.sitei == -1 ? Random::Range(-e.bure, e.bure) : e.sitei;
  Vector3 pos = cameraPos + ClassTool::AddArrow3d(angle, 7);
  pos.z = 0;
  GameObject* o = battle::Spawn(e.obj, pos);
  if (!o) return;
  ball* unit = o->GetComponent<ball>();
  if (!unit) {
    // A message entry: its box shows the text in both languages and freezes the battle.
    if (auto* box = o->GetComponentInChildren<messageBox>(true)) {
      box->SetMessage(e.Message);
      box->SetEnMessage(e.Message);
      // The entry's picture at the middle of the box's 853 x 480 reference screen.
      box->SetObj(e.file, kMessageImageX, kMessageImageY);
      o->transform().SetPosition({0, 0, 0});
      msgBox = box;
    }
    return;
  }
  o->tag = "eneBall";
  unit->Type = 1;
  unit->templateName = e.obj.name;
  o->transform().SetRotation(static_cast<float>(Random::Range(0, 360)));
  if (e.lastOne) {
    unit->Type = 4;
    unit->boss = true;
    // A last entry with a count above 1 makes each copy a boss, but the warning and the music
    // change happen once.
    if (!worningFlag) {
      worningFlag = true;
      if (resourcesData* res = resourcesData::GetInstance()) battle::Spawn(res->worningPrefab, {0, 0, 0});
      if (SoundManager* s = SoundManager::Instance()) {
        s->StopBGM();
        s->PlayBGM(1);
      }
    }
  }
  unit->lookFlag = true;
  unit->level = 1;
  AddUnit(unit);
  // Direct children tagged as enemies get roster places of their own, after their parent.
  for (Transform* child : o->transform().children())
    if (child->gameObject().CompareTag("eneBall"))
      if (auto* part = child->gameObject().GetComponent<baseUnit>()) AddUnit(part);
}

Routine main::SpawnRepeat(Ref<Encount> e) {
  int count = e ? e->count : 0;
  for (int i = 0; i < count; ++i) {
    // The entry may be destroyed during the wait, so it is fetched anew each round.
    Encount* entry = e.get();
    if (!entry) co_return;
    LoadBall(*entry);
    co_await Wait{entry->interval};
  }
}

void main::EnemyCallAction() {
  encountTime -= Time::deltaTime();
  bool enemyLeft = false;
  for (const Ref<baseUnit>& u : allBalls)
    if (u && u->Type != 0) enemyLeft = true;
  // The next entry comes when its time is up or as soon as no enemy is left, whichever is first.
  if (enemyLeft && encountTime > 0) return;
  if (!sg || encountCount >= static_cast<int>(sg->encount.size())) return;
  Ref<Encount> next = sg->encount[encountCount];
  ++encountCount;
  if (Encount* e = next.get()) {
    encountTime = e->time;
    // encountCount is already raised here: in a list of 5 the fifth entry makes it 5 and is marked
    // last.
    if (encountCount == static_cast<int>(sg->encount.size())) e->lastOne = true;
    StartCoroutine(SpawnRepeat(next));
  } else {
    encountTime = 10;
  }
}

void main::StgEnemyCallAction() {
  encountTime -= Time::deltaTime();
  skipTime += Time::deltaTime();
  if (skipTime < 1) return;
  // Subtracting 1 rather than clearing keeps the remainder, so 1.02 carries 0.02 over and sweeps
  // average one per second.
  skipTime -= 1;
  bool found = false;
  for (const Ref<GameObject>& marker : allEncount) {
    GameObject* o = marker.get();
    Encount* e = o ? o->GetComponent<Encount>() : nullptr;
    // A marker is due once it lies below the top of the battle area; useFlag keeps it from being
    // called twice.
    if (!e || e->useFlag || o->transform().position().y >= maxWorldPoint.y) continue;
    e->x = o->transform().position().x;
    o->SetActive(false);
    e->useFlag = true;
    encountTime = e->time;
    StartCoroutine(SpawnRepeat(e));
    found = true;
    // One marker is called per sweep, so others already due wait for later sweeps.
    break;
  }
  ++encountCount;
  if (!found) encountTime = 10;
}

}  // namespace halvion

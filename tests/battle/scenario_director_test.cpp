// The director outside the turn cycle: stage select, passive special moves at battle start,
// the camera, meteors and the dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/effects/blur_effect.h"
#include "platform/render/line_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/time.h"
#include "state/class_tool_vectors.h"
#include "state/common_data.h"
#include "tests/battle/scenario_battle.h"
#include "ui/message_box.h"
#include "ui/select_buttons.h"

namespace halvion::testing {
namespace {

// A missing object reads as "", so a lost stage label fails the caller's text comparison instead
// of crashing it.
std::string StageText(ScenarioBattle& b) {
  GameObject* o = b.w->Find("Stage");
  return o ? o->GetComponent<TextMesh>()->text : "";
}

// The record is saved and the scene loaded by hand, because Open would call StartLoad for a stage
// above 0 and pass over the menu. Two left presses go from 2 to 1 to maxstage, then one right
// press comes back to 1.
TEST(ScenarioDirector, StageSelectOpensOnTheLastStageAndWraps) {
  ScenarioBattle b;
  b.record().first = 1;
  b.record().stage = 2;
  b.record().Save();
  b.w->LoadSceneNow("main");
  b.Frames(2);
  main* d = b.director();
  ASSERT_TRUE(d->ismenu);
  EXPECT_EQ(d->stagenumber, 2);
  EXPECT_EQ(StageText(b), "STAGE 2");

  b.Key(KeyCode::LeftArrow);
  b.Key(KeyCode::LeftArrow);
  EXPECT_EQ(d->stagenumber, d->maxstage) << "left from stage 1 wraps to the last";
  b.Key(KeyCode::RightArrow);
  EXPECT_EQ(d->stagenumber, 1) << "right from the last wraps to 1";

  // Held: one step only.
  b.input->next.push_back({.type = InputEvent::Type::KeyDown, .key = KeyCode::RightArrow});
  // The key stays down for all 20 frames, yet the stage goes from 1 to 2 and no further.
  b.Frames(20);
  EXPECT_EQ(d->stagenumber, 2);
  b.input->next.push_back({.type = InputEvent::Type::KeyUp, .key = KeyCode::RightArrow});
  // The release must not count as a second step, so the stage is read again some frames after it.
  b.Frames(20);
  EXPECT_EQ(d->stagenumber, 2);
  EXPECT_EQ(StageText(b), "STAGE 2");
  EXPECT_TRUE(d->ismenu) << "stepping never starts a stage";

  b.Key(KeyCode::Space);
  // The menu closes some frames after the key, so maxTrun is read only once ismenu has dropped.
  ASSERT_TRUE(b.Until([&] { return !d->ismenu; }, 30));
  EXPECT_EQ(d->maxTrun, 3) << "stage 2 brings the wingman";
  EXPECT_EQ(b.Stored()->stage, 2);
}

// Only the ismenu flag is switched here and no stage is loaded, so the test shows that the box
// follows that flag on the director it found through m. A keyLock still at 0 is the sign that the
// box has not begun.
TEST(ScenarioDirector, MessageBoxesWaitWhileTheStageSelectShows) {
  ScenarioBattle b;
  b.record().first = 1;  // the stage select, not the first-start battle
  b.record().Save();
  b.w->LoadSceneNow("main");
  b.Frames(1);
  main* d = b.director();
  ASSERT_TRUE(d->ismenu);
  GameObject* o = b.w->Instantiate("messageBox", {0, 0, 0});
  ASSERT_NE(o, nullptr);
  auto* box = o->GetComponent<messageBox>();
  ASSERT_EQ(box->m.get(), &d->gameObject()) << "the box finds the director";
  box->SetEnMessage("Welcome");
  b.Frames(30);
  EXPECT_EQ(box->keyLock, 0) << "the box waits in the stage select";
  d->ismenu = false;
  b.Frames(30);
  EXPECT_GT(box->keyLock, 0) << "and runs once the battle is on";
}

TEST(ScenarioDirector, EscapeInStageSelectGoesToTheHangar) {
  ScenarioBattle b;
  b.record().first = 1;
  b.record().Save();
  b.w->LoadSceneNow("main");
  b.Frames(2);
  b.Key(KeyCode::Escape);
  ASSERT_TRUE(b.Until([&] { return !b.asked().empty(); }, 60)) << "no scene change asked for";
  // SceneTrap notes the request and clears it, so the director still exists here and can be asked
  // whether Escape opened the pause as well.
  EXPECT_EQ(b.asked(), "Menu");
  EXPECT_FALSE(b.director()->ispause);
}

// What aircraft 0 should look like with one move carried. The row for move 0 gives the plain
// values (1000, 30, 1000) that the other rows are measured against.
struct MoveCase {
  int option;  // special-move number carried
  float life;  // maxLife of aircraft 0 (1000) after battle start
  float evade;
  // The AP a move carries comes off the maximum: 1000 - 20 = 980 for move 7, 1000 - 10 = 990 for
  // moves 8 and 4.
  int maxAp;
};

TEST(ScenarioDirector, PassiveMovesAdjustTheAircraftAtBattleStart) {
  const MoveCase cases[] = {
      {0, 1000, 30, 1000},  // none
      {7, 1200, 30, 980},   // armour: life +200, carries 20 AP
      {8, 800, 30, 990},    // camouflage: life x0.8
      {4, 1000, 50, 990},   // fire control: evasion +20
  };
  for (const MoveCase& c : cases) {
    ScenarioBattle b;
    b.record().cha = 0;
    // The move goes into the record before StartBattle, since the aircraft gets its adjustments as
    // the battle starts.
    b.record().option[0] = c.option;
    b.StartBattle(1, 1);
    ball* p = b.Player();
    // Move 0 has an entry of its own, so optionData is filled even when nothing is carried.
    ASSERT_TRUE(p->optionData.has_value()) << c.option;
    EXPECT_FLOAT_EQ(p->maxLife, c.life) << c.option;
    // Life starts full at the adjusted maximum: 1200 with armour, 800 with camouflage.
    EXPECT_FLOAT_EQ(p->life, c.life) << c.option;
    EXPECT_FLOAT_EQ(p->kaihiRitu, c.evade) << c.option;
    EXPECT_EQ(p->MaxAp, c.maxAp) << c.option;
    EXPECT_EQ(p->Ap, c.maxAp) << c.option;
    // Enemies come in at 80 % of their template's life.
    for (ball* e : b.Enemies()) EXPECT_FLOAT_EQ(e->life, e->maxLife);
  }
}

TEST(ScenarioDirector, CameraFollowsClosesInAndShakes) {
  ScenarioBattle b;
  b.StartBattle(1);
  main* d = b.director();
  Camera* cam = d->mainCamera.get();
  ASSERT_NE(cam, nullptr);
  ball* p = b.Player();
  // The camera eases after the followed unit, looking ahead of its nose, and rolls with it.
  p->body()->SetPosition({3, -1});
  // Rotation is in degrees with 0 along +y, so 90 turns the nose to -x.
  p->body()->SetRotation(90);  // facing -x
  b.Frames(120);
  // With the nose at -x the look-ahead takes scoop off x and leaves y at -1. The 120 frames let
  // the easing come within the tolerance of 0.3.
  EXPECT_NEAR(d->cameraPos.x, 3 - d->scoop, 0.3f);
  EXPECT_LT(d->cameraPos.x, 3.0f) << "the look-ahead puts the camera in front of the nose";
  EXPECT_NEAR(d->cameraPos.y, -1, 0.3f);
  // cameraRot is kept in radians and the transform's rotation in degrees, hence the conversion in
  // this check only.
  EXPECT_NEAR(d->cameraRot * ClassTool::kRadToDeg, 90, 2);
  EXPECT_NEAR(cam->transform().rotation(), 90, 2);

  // A falling enemy draws the camera toward it.
  ball* far = b.EnemyOfType(2);
  ASSERT_NE(far, nullptr);
  Vector3 target = far->transform().position();
  float before = ClassTool::GetLength(d->cameraPos, target);
  d->lockObj = far;
  b.Frames(15);
  // Within 15 frames the camera must have covered more than 70 % of the way: a distance of 5 has
  // to shrink below 1.5.
  EXPECT_LT(ClassTool::GetLength(d->cameraPos, target), before * 0.3f);

  d->lockObj.reset();
  d->guake = 0.5f;
  b.Frames(1);
  Vector3 shaken = cam->transform().position();
  // Adding the size of both offsets accepts a shake along either axis.
  EXPECT_GT(std::abs(shaken.x - d->cameraPos.x) + std::abs(shaken.y - d->cameraPos.y), 0);
  b.Frames(20);
  // The shake moves the camera's transform away from cameraPos, so once guake has run out the two
  // match exactly and no tolerance is needed.
  EXPECT_EQ(cam->transform().position().x, d->cameraPos.x);
}

// A call adds one meteor at most and stops at the stage's number, so the list goes 1, 2, 2 over
// the first three calls.
TEST(ScenarioDirector, MeteorsAreKeptUpOneACall) {
  ScenarioBattle b;
  b.StartBattle(2, 1);  // stage 2 keeps two meteors
  main* d = b.director();
  d->Meteo();
  EXPECT_EQ(d->meteoObj.size(), 1u);
  d->Meteo();
  d->Meteo();
  ASSERT_EQ(d->meteoObj.size(), 2u);
  b.w->Destroy(d->meteoObj[0].get());
  // This frame carries out the destruction and empties the reference in meteoObj. The next call
  // then drops that entry and adds one: 2 - 1 + 1 = 2.
  b.Frames(1);
  d->Meteo();
  ASSERT_EQ(d->meteoObj.size(), 2u) << "the gone one is dropped and a new one comes";
  // The size would also be 2 with the dead entry still listed, so both references are tested as
  // well.
  EXPECT_TRUE(d->meteoObj[0] && d->meteoObj[1]);
}

TEST(ScenarioDirector, TheDumpShowsTheBattle) {
  ScenarioBattle b;
  EXPECT_TRUE(BattleDump(*b.w).is_null()) << "no battle, no section";
  b.StartBattle(2);
  // Spending the player's AP passes the turn, which is why the dump shows Trun 1 and an Ap of 0
  // for the player.
  b.SpendSlot();
  nlohmann::json j = BattleDump(*b.w);
  EXPECT_EQ(j["stagenumber"], 2);
  EXPECT_EQ(j["Trun"], 1);
  EXPECT_EQ(j["maxTrun"], 3);
  EXPECT_EQ(j["ballnumber"], 7);
  EXPECT_EQ(j["ismenu"], false);
  EXPECT_EQ(j["shots"], 0);
  // The roster lists the player, the wingman and then the enemies: 2 + 7 = 9. With the wingman in
  // slot 1 the enemies share slot 2.
  ASSERT_EQ(j["roster"].size(), 9u);
  const auto& own = j["roster"][0];
  EXPECT_EQ(own["template"], "plBall00");
  EXPECT_EQ(own["Type"], 0);
  EXPECT_EQ(own["No"], 0);
  EXPECT_EQ(own["Ap"], 0);
  EXPECT_EQ(own["lookFlag"], true);
  EXPECT_EQ(j["roster"][1]["No"], 1);
  EXPECT_EQ(j["roster"][2]["No"], 2);
  EXPECT_EQ(j["roster"][2]["template"], "ene_drone");
  for (const char* key : {"life", "maxLife", "MaxAp", "position", "heading", "enemyAction", "defAction"})
    EXPECT_TRUE(own.contains(key)) << key;
}

TEST(ScenarioDirector, WithoutAnAircraftInTheTableTheStandByCraftFlies) {
  ScenarioBattle b;
  // The aircraft table is gone by the time the sortie starts: no template for the record's craft.
  b.record().cha = 1;
  // The steps of Open are written out because the table has to be emptied between the scene load
  // and StartLoad, and Open runs both without a gap.
  b.record().first = 1;
  b.record().stage = 1;
  b.record().Save();
  b.w->LoadSceneNow("main");
  b.Frames(1);
  ASSERT_NE(commonData::GetInstance(), nullptr);
  commonData::GetInstance()->plBalls.clear();
  b.director()->StartLoad();
  // The same bounded wait as in StartBattle: after 200 frames it gives up, so a stuck load ends in
  // failed checks and not in a hang.
  for (int i = 0; i < 200 && (b.director()->ismenu || b.director()->isstarted); ++i) b.Frames(1);
  b.Frames(1);
  ball* p = b.Player();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->templateName, "plStandby");
  EXPECT_EQ(p->Type, 0);
  EXPECT_EQ(p->gameObject().tag, "plBall");
}

TEST(ScenarioDirector, ARecordNamingNoAircraftSlotFliesTheFirstAircraft) {
  ScenarioBattle b;
  b.record().cha = 60;  // outside every per-aircraft list: brought to 0 when the battle reads it
  b.StartBattle(1, 1);
  ASSERT_NE(b.Player(), nullptr);
  EXPECT_EQ(b.Player()->templateName, "plBall00");
  // Open itself saved 60, so a stored 0 shows that the corrected number was saved again during the
  // start, not just changed in memory.
  EXPECT_EQ(b.Stored()->cha, 0);
}

TEST(ScenarioDirector, PauseBlursAndGoingToTheBackgroundPausesWithoutBlur) {
  ScenarioBattle b;
  b.StartBattle(1, 1);
  main* d = b.director();
  b.Key(KeyCode::Escape);
  auto* blur = d->mainCamera->GetComponent<BlurEffect>();
  ASSERT_NE(blur, nullptr);
  EXPECT_TRUE(blur->enabled());
  b.Key(KeyCode::Escape);
  // The blur stays on the camera and is only switched off, so the same pointer serves the
  // background checks below.
  EXPECT_FALSE(blur->enabled());

  b.w->SendApplicationPause(true);
  EXPECT_TRUE(d->ispause);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(blur->enabled());
  b.w->SendApplicationPause(false);
  // Frames still run at time scale 0, so a resume on coming back would show within these five.
  b.Frames(5);
  EXPECT_TRUE(d->ispause) << "coming back does not resume by itself";
}

// The pause menu's title: one while paused however many frames pass, gone on resume, and one
// again at the next pause.
TEST(ScenarioDirector, ThePauseTitleIsShownOnceWhilePaused) {
  ScenarioBattle b;
  b.StartBattle(1, 1);
  // Titles that are inactive or waiting to be destroyed do not count, as they are no longer on
  // show.
  auto titles = [&] {
    int n = 0;
    for (GameObject* o : b.w->AllObjects())
      if (o->name == "PauseTitle" && !o->destroyRequested() && o->activeInHierarchy()) ++n;
    return n;
  };
  ASSERT_EQ(titles(), 0);
  // The second round would count 2 if the first title had stayed behind, and 0 if the title were
  // made for the first pause only.
  for (int round = 0; round < 2; ++round) {
    b.Key(KeyCode::Escape);
    b.Frames(4);
    ASSERT_TRUE(b.director()->ispause);
    EXPECT_EQ(titles(), 1) << "round " << round;
    b.Key(KeyCode::Escape);
    b.Frames(2);
    ASSERT_FALSE(b.director()->ispause);
    EXPECT_EQ(titles(), 0) << "round " << round;
  }
}

TEST(ScenarioDirector, LevelButtonsPickTheLevelAndStart) {
  ScenarioBattle b;
  b.record().first = 1;
  b.record().stage = 1;
  b.record().Save();
  b.w->LoadSceneNow("main");
  main* d = b.director();
  d->levelSelect = true;
  GameObject* cursor = b.w->Instantiate("SelectCursor", {0, 0, 0});
  ASSERT_NE(cursor, nullptr);
  d->selectButtons = cursor->GetComponent<SelectButtons>();
  b.Frames(3);
  EXPECT_EQ(d->selectButtons->list.size(), 3u) << "the pad cursor knows the three level buttons";
  // The middle level button is centred at (W / 2, H / 8 * 0 + 3H / 4 - H / 6).
  Vector2 at{480, 544 * 3 / 4 - 544 / 6};
  // The integer arithmetic above gives 408 - 90 = 318, so the pointer goes to (480, 318) on a 960
  // by 544 screen. Move, press and release each get their own frame.
  b.input->next.push_back({.type = InputEvent::Type::MouseMove, .position = at});
  b.Frames(1);
  b.input->next.push_back({.type = InputEvent::Type::MouseDown, .button = 0, .position = at});
  b.Frames(1);
  b.input->next.push_back({.type = InputEvent::Type::MouseUp, .button = 0, .position = at});
  b.Frames(1);
  // Levels count from 0, so the middle of the three buttons is 1.
  EXPECT_EQ(d->level, 1);
  EXPECT_TRUE(d->loadFlag);
  EXPECT_FALSE(cursor->activeSelf()) << "the cursor goes with the choice";
  ASSERT_TRUE(b.Until([&] { return !d->ismenu; }, 30));
  EXPECT_EQ(b.Stored()->level, 0) << "the level is not a stored field";
  EXPECT_EQ(b.record().level, 1);
}

TEST(ScenarioDirector, CameraRequestsNearTheLeadOrFromThePlayerSideWin) {
  ScenarioBattle b;
  b.StartBattle(1);
  main* d = b.director();
  ball* p = b.Player();
  ball* enemy = b.Enemies()[0];
  Vector3 lead = p->transform().position();
  // This drops any request left by the settling frames. No frame runs between the requests below,
  // so the lead stays put and coordinates can be compared exactly.
  d->viewFlag = false;
  enemy->SetViewPoint(lead + Vector3{5, 0, 0});
  EXPECT_FALSE(d->viewFlag) << "an enemy's far request is not taken";
  enemy->SetViewPoint(lead + Vector3{3, 0, 0});
  ASSERT_TRUE(d->viewFlag) << "within 3.5 of the lead it is";
  EXPECT_EQ(d->scoop, 1);
  // 3.2 is inside the limit of 3.5 but farther than the 3 already held, so viewPoint must not
  // move.
  enemy->SetViewPoint(lead + Vector3{3.2f, 0, 0});
  EXPECT_EQ(d->viewPoint.x, lead.x + 3) << "a second request must be nearer";
  enemy->SetViewPoint(lead + Vector3{1, 0, 0});
  EXPECT_EQ(d->viewPoint.x, lead.x + 1);
  // Without this the held request at distance 1 would still be in play when the player's own is
  // tried.
  d->viewFlag = false;
  p->SetViewPoint(lead + Vector3{8, 0, 0});
  EXPECT_EQ(d->viewPoint.x, lead.x + 8) << "the player side may ask from anywhere";
}

TEST(ScenarioDirector, TheLookLineSweepsFromTheActingPlayerUnit) {
  ScenarioBattle b;
  b.StartBattle(1, 0);
  main* d = b.director();
  ball* p = b.Player();
  LineRenderer* line = d->lineRenderer.get();
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(b.Until([&] { return line->enabled(); }, 30)) << "no look line once the start delay ran out";
  EXPECT_LE(p->wait, 0);
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(ClassTool::GetLength(line->GetPosition(0), line->GetPosition(1)), 15.7f, 0.01f);
  // Point 1 is the unit itself, so point 0 is the far end of the line, 15.7 away.
  EXPECT_EQ(line->GetPosition(1), p->transform().position());
  // On the enemies' turn it is not drawn.
  p->UseAp(-2000);
  b.Frames(2);
  EXPECT_FALSE(line->enabled());
}

TEST(ScenarioDirector, HudBarsFollowLifeAndAp) {
  ScenarioBattle b;
  b.StartBattle(1, 10);
  ball* p = b.Player();
  p->life = p->maxLife / 2;
  // A quarter of the AP leaves some over, so the turn stays with the player while the bars are
  // read.
  p->UseAp(-p->MaxAp / 4);
  b.Frames(1);
  // A full bar has an x scale of 19: half the life gives 9.5 and three quarters of the AP 14.25.
  EXPECT_NEAR(b.w->Find("life")->transform().localScale.x, 9.5f, 0.01f);
  EXPECT_NEAR(b.w->Find("ap")->transform().localScale.x, 19 * 0.75f, 0.01f);
}

}  // namespace
}  // namespace halvion::testing

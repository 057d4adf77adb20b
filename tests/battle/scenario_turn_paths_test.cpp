// Paths through a real battle that the rule functions alone do not cover: the one-use move
// buttons, every way a turn passes, the wingman lost on its own turn, radar beside a wingman,
// two last kills in one frame, gold left from an earlier battle, the attack's turn to scanning
// and the capture threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "battle/director/battle_rules.h"
#include "platform/physics/rigidbody2d.h"
#include "state/class_tool_vectors.h"
#include "state/common_data.h"
#include "state/resources_data.h"
#include "tests/battle/scenario_battle.h"
#include "ui/s_button.h"

namespace halvion::testing {
namespace {

// The test presses the battle buttons by key.
void GiveKeys(ball* p) {
  p->def1Button->key = KeyCode::C;
  p->trunEndButton->key = KeyCode::T;
  p->optionButton->key = KeyCode::F;
}

// A key held for one frame.
void Press(ScenarioBattle& b, KeyCode k) {
  b.input->next.push_back({.type = InputEvent::Type::KeyDown, .key = k});
  b.Frames(1);
  b.input->next.push_back({.type = InputEvent::Type::KeyUp, .key = k});
  b.Frames(1);
}

// Gives the player a special move with a button, as the hangar would have equipped it.
void Equip(ball* p, OptionAction action, int useAp) {
  p->optionData = OptionData{.useAp = useAp, .Action = action, .button = true};
  p->optionButton->SetVisible(true);
  p->optionButton->SetEnable(true);
}

// Runs the turns round to the player's next one, past its start wait.
void NextPlayerTurn(ScenarioBattle& b) {
  main* d = b.director();
  b.SpendSlot();
  for (int i = 0; i < 10 && d->Trun != 0; ++i) b.SpendSlot();
  b.Frames(30);
}

int CountNamed(World& w, const std::string& name) {
  int n = 0;
  for (GameObject* o : w.AllObjects())
    if (o->activeSelf() && o->name.rfind(name, 0) == 0) ++n;
  return n;
}

// Radar, boost, ram, self-destruct, back step and mine are spent after one use in a turn and
// come back with the next; the scoop stays usable while held.
TEST(ScenarioTurnPaths, MoveButtonsAreSpentForTheTurnExceptTheScoop) {
  struct Case {
    const char* what;
    OptionAction action;
    bool spent;
  } cases[] = {
      {"radar", OptionAction::Lader, true},        {"boost", OptionAction::Kasoku, true},
      {"ram", OptionAction::Taiatari, true},       {"self-destruct", OptionAction::Kamikaze, true},
      {"back step", OptionAction::BackStep, true}, {"mine", OptionAction::Bass, true},
      {"scoop", OptionAction::Scoop, false},
  };
  for (const Case& c : cases) {
    ScenarioBattle b;
    b.StartBattle(1);
    ball* p = b.Player();
    ASSERT_NE(p, nullptr) << c.what;
    ASSERT_EQ(b.director()->Trun, 0) << c.what;
    GiveKeys(p);
    Equip(p, c.action, 40);
    Press(b, KeyCode::F);
    EXPECT_EQ(p->Ap, 960) << c.what << ": one use pays once";
    EXPECT_EQ(p->optionButton->Enable(), !c.spent) << c.what;
    b.Frames(15);  // the move's own time, so a held-over action cannot hide a second use
    Press(b, KeyCode::F);
    EXPECT_EQ(p->Ap, c.spent ? 960 : 920) << c.what << ": a second press";
    if (c.action == OptionAction::Kamikaze) continue;  // the user falls soon after
    NextPlayerTurn(b);
    ASSERT_EQ(b.director()->Trun, 0) << c.what;
    EXPECT_TRUE(p->optionButton->Enable()) << c.what << ": back in the next turn";
  }
}

// Every way the player's turn ends hands it to the enemies' slot with their AP refilled.
TEST(ScenarioTurnPaths, EveryWayAPlayerTurnEndsStartsTheEnemies) {
  struct Case {
    const char* what;
    std::function<void(ScenarioBattle&, ball*)> end;
  } cases[] = {
      {"turn end pressed at full AP", [](ScenarioBattle& b, ball*) { Press(b, KeyCode::T); }},
      {"turn end pressed at 1 AP",
       [](ScenarioBattle& b, ball* p) {
         p->UseAp(1 - p->Ap);
         Press(b, KeyCode::T);
       }},
      {"a move spending exactly the AP left",
       [](ScenarioBattle& b, ball* p) {
         Equip(p, OptionAction::Lader, p->Ap);
         Press(b, KeyCode::F);
       }},
      {"a stance spending exactly the AP left",
       [](ScenarioBattle& b, ball* p) {
         p->UseAp(300 - p->Ap);
         Press(b, KeyCode::C);
       }},
  };
  for (const Case& c : cases) {
    ScenarioBattle b;
    b.StartBattle(1);
    main* d = b.director();
    ball* p = b.Player();
    ASSERT_EQ(d->Trun, 0) << c.what;
    GiveKeys(p);
    for (ball* e : b.Enemies()) e->Ap = 0;  // so a refill shows
    c.end(b, p);
    EXPECT_EQ(d->Trun, 1) << c.what;
    EXPECT_EQ(p->Ap, 0) << c.what;
    for (ball* e : b.Enemies()) EXPECT_EQ(e->Ap, e->MaxAp) << c.what << ": " << e->gameObject().name;
    EXPECT_FALSE(p->trunEndButton->Enable()) << c.what;
  }
}

// A wingman lost on its own turn hands the turn on to the player with a proper turn start; the
// enemies then act in slot 1.
TEST(ScenarioTurnPaths, AWingmanLostOnItsOwnTurnHandsTheTurnToThePlayer) {
  ScenarioBattle b;
  b.StartBattle(2);
  main* d = b.director();
  ASSERT_EQ(d->maxTrun, 3);
  std::vector<ball*> side = b.Units(true);
  ASSERT_EQ(side.size(), 2u);
  ball* p = side[0];
  Ref<ball> wing = side[1];
  b.SpendSlot();
  ASSERT_EQ(d->Trun, 1) << "the wingman's turn";
  b.Frames(30);
  b.Fell(wing.get());
  b.Frames(2);
  EXPECT_EQ(d->maxTrun, 2);
  EXPECT_EQ(d->Trun, 0);
  EXPECT_EQ(p->Ap, p->MaxAp) << "the player's turn started afresh";
  EXPECT_TRUE(p->trunEndButton->Enable());
  for (ball* e : b.Enemies()) e->Ap = 0;
  p->UseAp(-p->Ap);
  EXPECT_EQ(d->Trun, 1) << "the enemies' slot is 1 now";
  for (ball* e : b.Enemies()) EXPECT_EQ(e->Ap, e->MaxAp) << e->gameObject().name;
}

// Radar points at every enemy and never at the wingman.
TEST(ScenarioTurnPaths, RadarBesideAWingmanPointsAtTheEnemiesOnly) {
  ScenarioBattle b;
  b.StartBattle(2);
  ball* p = b.Units(true)[0];
  ASSERT_EQ(b.Units(true).size(), 2u);
  resourcesData* res = resourcesData::GetInstance();
  ASSERT_NE(res, nullptr);
  ASSERT_FALSE(res->laderArrowPrefab.empty());
  const std::string arrow = res->laderArrowPrefab.name;
  ASSERT_EQ(CountNamed(*b.w, arrow), 0);
  GiveKeys(p);
  Equip(p, OptionAction::Lader, 40);
  Press(b, KeyCode::F);
  EXPECT_EQ(CountNamed(*b.w, arrow), static_cast<int>(b.Enemies().size()));
}

// The stage clears once however the last kills come: two in one frame, or an enemy falling
// after the boss's fall already cleared it. One reward, one machine back, one results screen.
TEST(ScenarioTurnPaths, TheLastKillsClearTheStageOnce) {
  struct Case {
    const char* what;
    int stage;
    std::function<void(ScenarioBattle&)> kills;
  } cases[] = {
      {"two last kills in one frame", 1,
       [](ScenarioBattle& b) {
         std::vector<ball*> enemies = b.Enemies();
         for (size_t i = 0; i + 2 < enemies.size(); ++i) {
           b.Fell(enemies[i]);
           b.Frames(1);
         }
         b.Fell(enemies[enemies.size() - 2]);
         b.Fell(enemies.back());
         b.Frames(1);
       }},
      {"an enemy falling once the boss cleared the stage", 3,
       [](ScenarioBattle& b) {
         b.Fell(b.EnemyOfType(3));
         ASSERT_TRUE(b.Until([&] { return b.director()->clearFlag; }, 60));
         b.Fell(b.Enemies()[0]);
         b.Frames(1);
       }},
  };
  for (const Case& c : cases) {
    ScenarioBattle b;
    b.record().cha = 0;
    b.record().score = 100;
    b.StartBattle(c.stage);
    int machines = b.record().unlock[0];
    int clearGold = battle::CountClearGold(c.stage);
    c.kills(b);
    EXPECT_TRUE(b.director()->clearFlag) << c.what;
    // What the falls paid before the clear, plus the stage's gold, once.
    EXPECT_GE(b.record().getGold, clearGold) << c.what;
    EXPECT_LE(b.record().score, 100 + b.record().getGold) << c.what << ": the reward is paid once";
    EXPECT_GT(b.record().score, 100 + clearGold - 1) << c.what;
    EXPECT_EQ(b.record().unlock[0], machines + 1) << c.what;
    EXPECT_EQ(b.Stored()->score, b.record().score) << c.what;
    ASSERT_TRUE(b.Until([&] { return b.asked() == "Clear"; }, 200)) << c.what;
    b.Frames(60);
    EXPECT_EQ(std::count(b.trap->seen.begin(), b.trap->seen.end(), "Clear"), 1) << c.what;
  }
}

// Gold and captures an earlier battle left in the hand-over are not paid again.
TEST(ScenarioTurnPaths, GoldLeftFromAnEarlierBattleIsNotPaidAgain) {
  ScenarioBattle b;
  b.record().cha = 0;
  b.record().score = 100;
  b.record().getGold = 777;
  b.record().getCap = 5;
  b.StartBattle(1);
  EXPECT_EQ(b.record().getGold, 0);
  EXPECT_EQ(b.record().getCap, 0);
  for (ball* e : b.Enemies()) {
    b.Fell(e);
    b.Frames(1);
  }
  ASSERT_TRUE(b.director()->clearFlag);
  EXPECT_EQ(b.record().getGold, 50 + battle::CountClearGold(1));
  EXPECT_EQ(b.record().score, 100 + 50 + battle::CountClearGold(1));
}

// An attacking enemy turns to scanning on the step that finds 61 steps done, not before.
TEST(ScenarioTurnPaths, TheAttackTurnsToScanningAt61StepsNot60) {
  ScenarioBattle b;
  b.StartBattle(1);
  main* d = b.director();
  while (d->Trun != d->maxTrun - 1) b.SpendSlot();
  ASSERT_TRUE(b.Until([&] { return b.Enemies()[0]->wait < 0; }, 40));
  ball* e = b.Enemies()[0];
  for (auto [count, to] : {std::pair{60, EnemyAction::Attack}, std::pair{61, EnemyAction::Scan}}) {
    e->enemyAction = EnemyAction::Attack;
    e->defFlag = true;
    e->Ap = 1000;
    e->tgtBall = b.Player();
    e->attackPattern = 1;
    e->prWeapon.interval = 1;  // between shots: the step counts as a shot, no flight
    e->enemyCount = count;
    e->InputEnemy(e->speed);
    EXPECT_EQ(e->enemyAction, to) << count << " steps";
  }
}

// Ramming captures an enemy whose life is below the capture threshold; exactly at it, not. A
// captured craft of an aircraft's own kind counts once for that aircraft (the shipped stages
// field no such craft: the drone stands in for aircraft 1 here).
TEST(ScenarioTurnPaths, RammingCapturesBelowTheThresholdOnly) {
  for (auto [below, captured] : {std::pair{0.0f, false}, std::pair{0.5f, true}}) {
    ScenarioBattle b;
    b.StartBattle(1);
    Ref<ball> drone = b.Enemies()[0];
    commonData* tables = commonData::GetInstance();
    ASSERT_GT(tables->plBalls.size(), 1u);
    drone->templateName = tables->plBalls[1].name;
    int before = b.record().capture[1];
    drone->life = drone->CaptureThreshold() - below;
    ASSERT_GT(drone->life, 0);
    ball* p = b.Player();
    Vector3 at = drone->transform().position();
    p->body()->SetPosition({at.x, at.y - 0.7f});
    p->body()->SetVelocity({0, 9});
    b.Frames(40);
    EXPECT_EQ(b.record().getCap, captured ? 1 : 0) << below << " below the threshold";
    EXPECT_EQ(!drone || !drone->alive(), captured) << below << " below the threshold";
    EXPECT_EQ(b.record().capture[1], before + (captured ? 1 : 0)) << below << " below the threshold";
  }
}

// The player locks on only on its own turn: once the turn passes, a seen enemy ahead takes no
// marker.
TEST(ScenarioTurnPaths, ThePlayerLocksOnOnlyOnItsOwnTurn) {
  ScenarioBattle b;
  b.StartBattle(1);
  ball* p = b.Player();
  ball* e = b.Enemies()[0];
  auto putAhead = [&] {
    Vector3 ahead = p->transform().position() + ClassTool::AddArrow3d(p->transform().rotation(), 2.5f);
    e->body()->SetPosition(ahead.xy());
    e->body()->SetVelocity({0, 0});
  };
  putAhead();
  b.Frames(2);
  ASSERT_EQ(p->lockonBall.get(), e);
  b.SpendSlot();
  ASSERT_EQ(b.director()->Trun, 1);
  for (int i = 0; i < 3; ++i) {
    putAhead();
    b.Frames(1);
  }
  EXPECT_TRUE(e->lookFlag);
  EXPECT_EQ(p->lockonBall.get(), nullptr);
  EXPECT_FALSE(p->lockonObj);
}

}  // namespace
}  // namespace halvion::testing

// Turns in real battles: who acts in which slot, and when a slot passes.
#include <gtest/gtest.h>

#include "platform/render/text_mesh.h"
#include "tests/battle/scenario_battle.h"
#include "ui/message_box.h"
#include "ui/s_button.h"

namespace halvion::testing {
namespace {

TEST(ScenarioTurns, FirstStartGoesStraightIntoStageOneAtLevelZero) {
  ScenarioBattle b;
  // The record is seeded with level 2 and stage 3 so that default values cannot pass by accident:
  // only a start that overrides both ends up at stage 1, level 0.
  b.record().level = 2;
  b.record().stage = 3;
  b.Open(0);
  EXPECT_EQ(b.Stored()->first, 1);  // saved before the load
  ASSERT_TRUE(b.Until([&] { return !b.director()->ismenu; }));
  EXPECT_EQ(b.director()->stagenumber, 1);
  EXPECT_EQ(b.director()->level, 0);
  EXPECT_TRUE(b.director()->isstarted);
  // The start banner holds the units for 2.1 s (63 frames), then lets them go.
  b.Frames(55);
  EXPECT_TRUE(b.director()->isstarted);
  // The two checks bracket the end of the banner: the units are still held after 55 frames, and
  // the short wait here has to reach the release at 63.
  ASSERT_TRUE(b.Until([&] { return !b.director()->isstarted; }, 15));
}

TEST(ScenarioTurns, WithoutWingmanEnemiesShareSlotOne) {
  ScenarioBattle b;
  b.StartBattle(1);
  main* d = b.director();
  // Two slots are in use: the player alone in slot 0 and all four enemies together in slot 1, so
  // No repeats among the enemies.
  ASSERT_EQ(d->maxTrun, 2);
  ASSERT_EQ(b.Units(true).size(), 1u);
  ASSERT_EQ(b.Enemies().size(), 4u);
  for (ball* e : b.Enemies()) EXPECT_EQ(e->No, 1);
  EXPECT_EQ(d->ballnumber, 4);

  ball* player = b.Player();
  EXPECT_EQ(player->No, 0);
  // Costs go in as negative numbers, and the result tells whether the unit still holds its turn.
  // From 1000 AP, -999 leaves 1 and returns true; the next -1 reaches 0, returns false and moves
  // Trun on within the call, with no frame in between.
  EXPECT_TRUE(player->UseAp(-999));  // one AP left: still the player's turn
  EXPECT_EQ(d->Trun, 0);
  EXPECT_FALSE(player->UseAp(-1));  // exactly all spent passes the turn
  EXPECT_EQ(d->Trun, 1);
  for (ball* e : b.Enemies()) EXPECT_EQ(e->Ap, e->MaxAp) << "enemies start their turn full";

  // The enemies' slot passes only when its last unit is out of AP.
  std::vector<ball*> enemies = b.Enemies();
  // The bound i + 1 < size leaves the last enemy out: with four of them, units 0 to 2 are emptied
  // here and Trun must stay at 1 each time.
  for (size_t i = 0; i + 1 < enemies.size(); ++i) {
    enemies[i]->UseAp(-enemies[i]->Ap);
    EXPECT_EQ(d->Trun, 1) << "after enemy " << i;
  }
  enemies.back()->UseAp(-2000);
  // Slot 1 is the last of two, so Trun wraps to 0. AP is refilled as a slot starts, which is why
  // the player, emptied above, is full again here.
  EXPECT_EQ(d->Trun, 0);
  EXPECT_EQ(player->Ap, player->MaxAp);
  EXPECT_EQ(player->wait, 8);  // the start delay of the new turn
}

TEST(ScenarioTurns, WithWingmanThreeSlotsRotate) {
  ScenarioBattle b;
  b.StartBattle(2);
  main* d = b.director();
  ASSERT_EQ(d->maxTrun, 3);
  std::vector<ball*> side = b.Units(true);
  ASSERT_EQ(side.size(), 2u);
  EXPECT_EQ(side[0]->No, 0);
  EXPECT_EQ(side[1]->No, 1);
  for (ball* e : b.Enemies()) EXPECT_EQ(e->No, 2);
  EXPECT_EQ(b.director()->mainBall.get(), side[0]);

  // The list begins with the current slot, so four spent slots give five entries: 0, 1, 2, then
  // the wrap to 0 and 1. It ends on the wingman's slot, which the camera check below relies on.
  std::vector<int> order{d->Trun};
  for (int i = 0; i < 4; ++i) {
    b.SpendSlot();
    order.push_back(d->Trun);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
  // On the wingman's turn the camera follows the wingman.
  b.Frames(1);
  EXPECT_EQ(d->mainBall.get(), side[1]);
}

TEST(ScenarioTurns, TurnEndFromAnyApPassesAndAKeptTurnHasNoTimeLimit) {
  ScenarioBattle b;
  b.StartBattle(1);
  main* d = b.director();
  b.Frames(300);  // ten seconds of nothing: still the player's turn
  EXPECT_EQ(d->Trun, 0);
  // The button is given a key so that a key press can stand in for a click; this has to happen
  // before the press. Ending the turn throws away the AP that is left, here the full amount, and
  // so passes the slot.
  b.Player()->trunEndButton->key = KeyCode::T;
  b.Key(KeyCode::T);  // the turn end button
  EXPECT_EQ(d->Trun, 1);
  EXPECT_EQ(b.Player()->Ap, 0);
}

TEST(ScenarioTurns, AnEnemyTurnThatSpendsNothingEndsAfterTheIdleTime) {
  ScenarioBattle b;
  b.StartBattle(1);
  main* d = b.director();
  // The delay must be raised before the slot passes, or the enemies could act and spend AP, and
  // the turn would no longer count as idle.
  for (ball* e : b.Enemies()) e->Delay = 1'000'000;  // held back: they never act
  // 2000 is more than the player's 1000 AP, and overspending passes the turn just as spending the
  // exact rest does.
  b.Player()->UseAp(-2000);
  ASSERT_EQ(d->Trun, 1);
  const int fps = 30;
  // The checks fall one second before and one second after the limit, so the test follows the
  // constant if it changes and does not depend on the exact frame of the switch.
  b.Frames(static_cast<int>((battle::kIdleTurnSeconds - 1) * fps));
  EXPECT_EQ(d->Trun, 1) << "a second short of the idle time";
  b.Frames(2 * fps);
  EXPECT_EQ(d->Trun, 0) << "the idle enemies lost their turn";
  EXPECT_EQ(b.Player()->Ap, b.Player()->MaxAp) << "with a proper turn start";
  // The timeout leaves the enemies at 0 AP, the same state as if they had spent it all.
  for (ball* e : b.Enemies()) EXPECT_EQ(e->Ap, 0);
}

TEST(ScenarioTurns, LosingTheWingmanOnTheEnemyTurnKeepsTheEnemiesActing) {
  ScenarioBattle b;
  b.StartBattle(2);
  main* d = b.director();
  b.SpendSlot();
  b.SpendSlot();
  ASSERT_EQ(d->Trun, 2);
  ball* wing = b.Units(true)[1];
  b.Fell(wing);
  b.Frames(1);
  // The slots were 0 player, 1 wingman, 2 enemies. With the wingman gone only 0 and 1 are valid,
  // so a Trun left at 2 would match no unit; Trun and the enemies' No must drop together for the
  // enemies to keep their turn.
  EXPECT_EQ(d->maxTrun, 2);
  EXPECT_EQ(d->Trun, 1);
  ASSERT_EQ(b.Units(true).size(), 1u);
  for (ball* e : b.Enemies()) EXPECT_EQ(e->No, 1) << "the enemies' slot moved down with Trun";
  b.SpendSlot();
  EXPECT_EQ(d->Trun, 0);
}

TEST(ScenarioTurns, AMessageBoxFreezesTheBattle) {
  ScenarioBattle b;
  b.StartBattle(1);
  main* d = b.director();
  EXPECT_EQ(d->msgBox.get(), nullptr) << "the battle scene brings no box of its own";
  GameObject* box = b.w->Instantiate("messageBox", {0, 0, 0});
  ASSERT_NE(box, nullptr);
  d->msgBox = box->GetComponent<messageBox>();
  d->msgBox->SetEnMessage("Incoming!");
  // SetEnMessage raises ViewFlag, and it is this flag that freezes the battle, not the presence of
  // a box: clearing it below sets things moving while msgBox is still assigned.
  ASSERT_TRUE(d->msgBox->ViewFlag);
  ball* p = b.Player();
  // An upward force is left waiting in acc. It must keep its exact value while the box shows, and
  // then lift the unit once the flag is cleared.
  p->acc = {0, 50000};
  Vector3 before = p->transform().position();
  Vector3 camera = d->cameraPos;
  b.Key(KeyCode::Escape);
  b.Frames(10);
  EXPECT_FALSE(d->ispause) << "pause keys stand still";
  EXPECT_EQ(d->cameraPos, camera) << "the camera stands still";
  EXPECT_EQ(p->acc, Vector2(0, 50000)) << "the unit's forces wait";
  d->msgBox->ViewFlag = false;
  b.Frames(10);
  EXPECT_GT(p->transform().position().y, before.y + 0.01f);
}

TEST(ScenarioTurns, BattleButtonsFollowTheApLeftAndTheTurn) {
  ScenarioBattle b;
  b.record().option[0] = 1;  // radar: a move with a button
  b.StartBattle(1);
  ball* p = b.Player();
  SButton* pr = p->prButton.get();
  SButton* def1 = p->def1Button.get();
  SButton* option = p->optionButton.get();
  ASSERT_TRUE(pr && def1 && option);
  EXPECT_TRUE(option->Enable());
  // The cost is worked out from the current AP to land on an exact rest: 310 - 1000 = -690 leaves
  // 310. No frame runs between a spend and its check, so Enable() has to answer from the AP of
  // that moment.
  p->UseAp(310 - p->Ap);
  EXPECT_TRUE(def1->Enable()) << "310 AP: a stance is still possible";
  p->UseAp(-11);
  EXPECT_FALSE(def1->Enable()) << "299 AP: no stance";
  EXPECT_TRUE(pr->Enable());
  p->UseAp(99 - p->Ap);
  EXPECT_FALSE(pr->Enable()) << "99 AP: no volley of 100";
  p->UseAp(-2000);
  ASSERT_EQ(b.director()->Trun, 1);
  EXPECT_FALSE(option->Enable()) << "no move on the enemies' turn";
  b.SpendSlot();
  ASSERT_EQ(b.director()->Trun, 0);
  EXPECT_TRUE(pr->Enable());
  EXPECT_TRUE(def1->Enable());
  EXPECT_TRUE(option->Enable());
}

TEST(ScenarioTurns, AnAircraftWithoutAButtonMoveHasNoMoveButton) {
  ScenarioBattle b;
  b.record().option[0] = 7;  // armour plate: passive
  b.StartBattle(1);
  // The button object exists even for a passive option and is merely disabled.
  ASSERT_NE(b.Player()->optionButton.get(), nullptr);
  EXPECT_FALSE(b.Player()->optionButton->Enable());
}

TEST(ScenarioTurns, TheApTextShowsTheActingUnit) {
  ScenarioBattle b;
  // The two aircraft have different maximums, so the text alone tells whose AP it shows; with
  // equal ones a stale text would pass the second check.
  b.record().cha = 1;  // 900 AP; the wingman (aircraft 0) has 1000
  b.StartBattle(2, 1);
  GameObject* text = b.w->Find("Score");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<TextMesh>()->text, "900/900");
  b.SpendSlot();
  ASSERT_EQ(b.director()->Trun, 1);
  b.Frames(1);
  EXPECT_EQ(text->GetComponent<TextMesh>()->text, "1000/1000") << "the wingman's turn";
}

}  // namespace
}  // namespace halvion::testing

// Player control, lock-on and special moves through real battles: battle buttons pressed by
// key, the move stick by touch, the timed moves and the self-destruct.
#include <gtest/gtest.h>

#include "battle/director/main.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "state/class_tool_vectors.h"
#include "tests/battle/scenario_battle.h"
#include "ui/s_button.h"

namespace halvion::testing {
namespace {

// The test presses the battle buttons by key.
void GiveKeys(ball* p) {
  // C takes the guard, V the evade stance, T ends the turn and F uses the option. The tests' Press
  // calls rely on these bindings.
  p->def1Button->key = KeyCode::C;
  p->def2Button->key = KeyCode::V;
  p->trunEndButton->key = KeyCode::T;
  p->optionButton->key = KeyCode::F;
}

// The keys go down together in one frame. Their releases are queued after it, so they wait for the
// next frame the caller runs, ahead of any keys pressed then.
void Press(ScenarioBattle& b, std::initializer_list<KeyCode> keys) {
  for (KeyCode k : keys) b.input->next.push_back({.type = InputEvent::Type::KeyDown, .key = k});
  b.Frames(1);
  for (KeyCode k : keys) b.input->next.push_back({.type = InputEvent::Type::KeyUp, .key = k});
}

// Queues the event without running a frame, so the caller must call Frames for it to count. The
// fixed finger number ties down, move and up into one gesture, and the 544 ties the helper to a
// screen of that height: y 120 is sent as 424.
void Touch(ScenarioBattle& b, InputEvent::Type type, Vector2 bottomLeft) {
  // Events carry top-left positions; the sticks read bottom-left ones.
  b.input->next.push_back({.type = type, .finger = 1, .position = {bottomLeft.x, 544 - bottomLeft.y}});
}

// The speed along the unit's heading, from the dot product with a heading arrow of length 1. It is
// negative when the unit moves backwards, and sideways sliding adds nothing.
float Forward(ball* u) {
  return Vector2::Dot(u->body()->velocity(), ClassTool::AddArrow(u->transform().rotation(), 1));
}

// A fresh battle for each test, stopped at the player's turn with its start delay over, so that a
// test can press buttons at once. The raw pointers refer to objects of the battle and must not be
// used beyond it.
class ControlScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    b.StartBattle(1);
    d = b.director();
    p = b.Player();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(d->Trun, 0);
    ASSERT_LT(p->wait, 0);
    GiveKeys(p);
  }
  ScenarioBattle b;
  main* d = nullptr;
  ball* p = nullptr;
};

TEST_F(ControlScenario, BothStancesInOneFrameTakeTheGuardOnce) {
  int ap = p->Ap;
  Press(b, {KeyCode::C, KeyCode::V});
  EXPECT_EQ(p->defAction, DefAction::Guard);
  EXPECT_EQ(p->Ap, ap - 300);
  EXPECT_FALSE(p->def1Button->Enable());
  EXPECT_FALSE(p->def2Button->Enable());
  // A second try in a later frame: with both buttons disabled, V neither changes the stance nor
  // costs another 300 AP.
  Press(b, {KeyCode::V});
  EXPECT_EQ(p->defAction, DefAction::Guard);
  EXPECT_EQ(p->Ap, ap - 300);
}

TEST_F(ControlScenario, EvadeStanceByItself) {
  Press(b, {KeyCode::V});
  EXPECT_EQ(p->defAction, DefAction::Kaihi);
  EXPECT_EQ(p->Ap, 700);
}

TEST_F(ControlScenario, With250ApTheStancesAreDisabled) {
  // UseAp takes a signed change, so -750 leaves 250 of the 1000, less than the 300 a stance costs.
  p->UseAp(-750);
  ASSERT_EQ(p->Ap, 250);
  EXPECT_FALSE(p->def1Button->Enable());
  Press(b, {KeyCode::C, KeyCode::V});
  b.Frames(1);
  EXPECT_EQ(p->defAction, DefAction::None);
  EXPECT_EQ(p->Ap, 250);
  EXPECT_EQ(d->Trun, 0);
}

TEST_F(ControlScenario, TurnEndPassesFromAnyAp) {
  for (int left : {1000, 1, 299}) {
    // The first call leaves the current turn even if it is already the player's; the loop then
    // goes on until the player's comes round.
    b.SpendSlot();  // round to the player's turn again
    while (d->Trun != 0) b.SpendSlot();
    b.Frames(30);  // the turn-start wait
    // The signed difference sets the AP exactly: from 1000 to 299 it is -701.
    p->UseAp(left - p->Ap);
    ASSERT_EQ(p->Ap, left);
    Press(b, {KeyCode::T});
    EXPECT_NE(d->Trun, 0) << "from " << left << " AP";
  }
}

TEST_F(ControlScenario, MoveStickDrivesForwardAndPaysAp) {
  Vector3 start = p->transform().position();
  Touch(b, InputEvent::Type::TouchDown, {240, 120});
  b.Frames(1);
  EXPECT_EQ(p->oldPosLeft, (Vector2{240, 120}));
  // 20 px up from the anchor asks for a quarter of full thrust.
  Touch(b, InputEvent::Type::TouchMove, {240, 140});
  b.Frames(15);
  EXPECT_GT(Forward(p), 0.1f);
  // The anchor stays where the finger landed (20 px is within its slack) and is shown there.
  EXPECT_EQ(p->oldPosLeft, (Vector2{240, 120}));
  ASSERT_TRUE(p->uiButton) << "the move stick's anchor";
  EXPECT_TRUE(p->uiButton->activeSelf());
  Vector3 shown = Camera::main()->WorldToScreenPoint(p->uiButton->transform().position());
  EXPECT_NEAR(shown.x, 240, 0.5f);
  EXPECT_NEAR(shown.y, 120, 0.5f);
  EXPECT_LT(p->Ap, 1000);
  // Full input would cost 75 AP in these 15 frames; with one point for rounding the floor is 924,
  // which a quarter share must stay above.
  EXPECT_GT(p->Ap, 1000 - 150 / 2 - 1) << "half a second of a quarter-share input";
  Touch(b, InputEvent::Type::TouchUp, {240, 140});
  b.Frames(2);
  // A zero anchor means that no finger holds the stick.
  EXPECT_EQ(p->oldPosLeft, (Vector2{0, 0}));
  EXPECT_GT(ClassTool::GetLength(start, p->transform().position()), 0.05f);
}

// Height 300 is above the stick's upper edge at 272. The gesture starts outside, so even a 100 px
// drag sets no anchor and costs no AP.
TEST_F(ControlScenario, ATouchInTheUpperLeftDoesNothing) {
  int ap = p->Ap;
  Touch(b, InputEvent::Type::TouchDown, {240, 300});
  b.Frames(1);
  Touch(b, InputEvent::Type::TouchMove, {240, 400});
  b.Frames(10);
  EXPECT_EQ(p->Ap, ap);
  EXPECT_EQ(p->oldPosLeft, (Vector2{0, 0}));
}

TEST_F(ControlScenario, LockOnNeedsASeenEnemyAheadAndLifeAboveTheThreshold) {
  ball* e = b.Enemies()[0];
  Vector3 ahead = p->transform().position() + ClassTool::AddArrow3d(p->transform().rotation(), 2.5f);
  // Places the enemy 2.5 units along the player's heading; the frames that follow let sight and
  // lock-on catch up.
  e->body()->SetPosition(ahead.xy());
  b.Frames(2);
  ASSERT_TRUE(e->lookFlag);
  EXPECT_EQ(p->lockonBall.get(), e);
  EXPECT_TRUE(p->lockonObj);
  p->life = p->CaptureThreshold() - 1;
  b.Frames(1);
  EXPECT_EQ(p->lockonBall.get(), nullptr);
  EXPECT_FALSE(p->lockonObj) << "the marker goes with the target";
}

TEST_F(ControlScenario, EnemiesNeverLockOnToACamouflagedPlayer) {
  b.SpendSlot();
  ASSERT_NE(d->Trun, 0);
  ball* e = b.Enemies()[0];
  e->tgtBall = p;
  b.Frames(1);
  EXPECT_EQ(e->lockonBall.get(), p);
  p->optionData = OptionData{.Action = OptionAction::Meisai};
  // The target is set again so that the lock is lost through the camouflage and not for want of a
  // target.
  e->tgtBall = p;
  b.Frames(1);
  EXPECT_EQ(e->lockonBall.get(), nullptr);
}

TEST_F(ControlScenario, ABoostIsIgnoredWhileTheBackStepRuns) {
  p->optionData = OptionData{.useAp = 15, .Action = OptionAction::BackStep, .button = true};
  p->optionButton->SetVisible(true);
  p->optionButton->SetEnable(true);
  Press(b, {KeyCode::F});
  EXPECT_EQ(p->Ap, 985);
  EXPECT_FALSE(p->optionButton->Enable()) << "one back step a turn";
  ASSERT_TRUE(p->action);
  p->optionData = OptionData{.useAp = 20, .Action = OptionAction::Kasoku, .button = true};
  // The back step has used up the button for the turn. It is enabled by hand so that the boost's
  // key press gets through while the step still runs.
  p->optionButton->SetEnable(true);
  b.Frames(2);
  Press(b, {KeyCode::F});
  // 1000 less 15 for the back step and 20 for the boost.
  EXPECT_EQ(p->Ap, 965) << "the AP is paid, not refunded";
  b.Frames(4);
  EXPECT_LT(Forward(p), -0.5f) << "still stepping back";
  ASSERT_TRUE(b.Until([&] { return !p->action; }, 15)) << "the back step ends after 0.4 s";
  EXPECT_FALSE(p->fireObj);
  b.Frames(10);
  EXPECT_LT(Forward(p), 0) << "no boost started after the back step";
}

TEST_F(ControlScenario, ABoostFromRestRunsOneSecond) {
  p->KasokuAction();
  b.Frames(20);
  EXPECT_GT(Forward(p), 1);
  EXPECT_TRUE(p->action);
  // 20 frames have run, so 15 more reach past the 30 frames of one second.
  ASSERT_TRUE(b.Until([&] { return !p->action; }, 15));
  EXPECT_GE(d->commonCount, 0);
}

TEST(ControlScenarioWingman, TheAutoSwitchFlipsBothWaysAndKeepsItsPicture) {
  ScenarioBattle b;
  b.StartBattle(2);
  main* d = b.director();
  ASSERT_EQ(d->maxTrun, 3);
  b.SpendSlot();
  ASSERT_EQ(d->Trun, 1);
  ball* wing = b.Units(true)[1];
  SButton* sw = wing->autoButton.get();
  ASSERT_NE(sw, nullptr);
  sw->key = KeyCode::G;
  b.Frames(30);  // past the turn's start delay
  ASSERT_FALSE(wing->autoFlag);
  struct Step {
    bool autoAfter;
    const char* picture;
  };
  // By hand the control takes the press ("ui_a_5"); under the AI the frame routine does ("ui_a_1").
  for (Step step : {Step{true, "ui/ui_a_5"}, Step{false, "ui/ui_a_1"}, Step{true, "ui/ui_a_5"}}) {
    // The press runs one frame; two more let the switch change its picture before it is checked.
    Press(b, {KeyCode::G});
    b.Frames(2);
    EXPECT_EQ(wing->autoFlag, step.autoAfter) << step.picture;
    const Sprite* picture = sw->sr ? sw->sr->sprite.get() : nullptr;
    ASSERT_NE(picture, nullptr) << "the switch lost its picture going to " << step.picture;
    EXPECT_EQ(picture->name, step.picture);
    EXPECT_GT(picture->rect.w, 0) << "and with it its touch area";
    // Once the turn has passed on, further presses would no longer test the wingman, so the loop
    // stops and the check below reports it.
    if (d->Trun != 1) break;
  }
  EXPECT_EQ(d->Trun, 1) << "the wingman kept its turn";
}

TEST(ControlScenarioWingman, SelfDestructHitsItsOwnSideAndTheUserFalls) {
  ScenarioBattle b;
  b.StartBattle(2);
  main* d = b.director();
  std::vector<ball*> side = b.Units(true);
  ASSERT_EQ(side.size(), 2u);
  ball* p = side[0];
  ball* wing = side[1];
  Vector3 at = p->transform().position();
  // 0.8 units to the side is close enough for the blast to reach the wingman.
  wing->body()->SetPosition({at.x + 0.8f, at.y});
  b.Frames(1);
  float life = wing->life;
  p->KamikazeAction();
  b.Frames(28);
  EXPECT_EQ(wing->life, life) << "the blast waits a second";
  // Brings the count to 34 frames, just past the one-second mark at 30.
  b.Frames(6);
  EXPECT_LT(wing->life, life) << "the blast hurts the user's own side";
  EXPECT_FALSE(d->isMuteki);
  // 3.3 s is 99 frames; 34 have run, so a limit of 80 leaves some room.
  ASSERT_TRUE(b.Until([&] { return d->isMuteki; }, 80)) << "the user falls 3.3 s after the press";
  EXPECT_GT(d->commonCount, 0);
}

}  // namespace
}  // namespace halvion::testing

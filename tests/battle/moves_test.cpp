// Special moves in a real battle: radar arrows for the live enemies, the long look draining
// AP while held, the mine laid ahead, the great wave pushing units away, and the boost's push.
#include <gtest/gtest.h>

#include <string>

#include "battle/director/main.h"
#include "battle/moves/move_rules.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "state/class_tool_vectors.h"
#include "tests/battle/scenario_battle.h"
#include "ui/s_button.h"

namespace halvion::testing {
namespace {

// rfind with start 0 matches only at the beginning of the name, so objects with something added
// after it are found too. Case counts: "Lader" does not find "laderArrow". Objects already marked
// for destruction are left out.
std::vector<GameObject*> Named(ScenarioBattle& b, const std::string& name) {
  std::vector<GameObject*> out;
  for (GameObject* o : b.w->AllObjects())
    if (o->name.rfind(name, 0) == 0 && !o->destroyRequested()) out.push_back(o);
  return out;
}

// The pushes take a counter, not seconds, so times are multiplied by kCounterRate first. The boost
// passes zero at 0.81 s and is negative by its end.
TEST(MoveRules, BoostAndBackStepPushes) {
  EXPECT_FLOAT_EQ(moves::BoostPush(0), 1620);
  EXPECT_NEAR(moves::BoostPush(0.81f * moves::kCounterRate), 0, 1e-2) << "fades out at 0.81 s";
  EXPECT_FLOAT_EQ(moves::BoostPush(moves::kBoostSeconds * moves::kCounterRate), -380);
  EXPECT_FLOAT_EQ(moves::BackStepPush(moves::kBackStepSeconds * moves::kCounterRate), 320);
}

// Each test gets a new fixture and so a battle of its own. The two pointers are borrowed from that
// battle and are fetched only after it has started. A failed ASSERT in SetUp keeps the test body
// from running.
class Moves : public ::testing::Test {
 protected:
  void SetUp() override {
    b.StartBattle(1);
    d = b.director();
    p = b.Player();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(d->Trun, 0);
  }
  ScenarioBattle b;
  main* d = nullptr;
  ball* p = nullptr;
};

TEST_F(Moves, RadarPointsAtTheEnemiesAliveNow) {
  std::vector<ball*> enemies = b.Enemies();
  ASSERT_GE(enemies.size(), 2u);
  b.Fell(enemies[0]);
  b.Frames(3);
  // Counted again after the kill, because the radar must go by the enemies left and not by those
  // the battle began with.
  size_t alive = b.Enemies().size();
  ASSERT_EQ(alive, enemies.size() - 1);
  p->LaderAction();
  b.Frames(1);
  std::vector<GameObject*> arrows = Named(b, "laderArrow");
  EXPECT_EQ(arrows.size(), alive);
  Vector3 at = p->transform().position();
  for (GameObject* a : arrows)
    EXPECT_NEAR(ClassTool::GetLength(a->transform().position(), at), 2, 1e-3) << "2 units out";
  EXPECT_EQ(Named(b, "Lader").size(), 1u);
}

TEST_F(Moves, TheLongLookDrainsApWhileHeld) {
  p->optionData = OptionData{.useAp = 10, .Action = OptionAction::Scoop, .button = true};
  p->optionButton->key = KeyCode::F;
  p->optionButton->SetVisible(true);
  p->optionButton->SetEnable(true);
  int ap = p->Ap;
  // Only the key's press is sent, so the key stays held for all five frames: 5 * 10 = 50 AP. The
  // release comes later as its own event and must cost nothing more.
  b.input->next.push_back({.type = InputEvent::Type::KeyDown, .key = KeyCode::F});
  b.Frames(5);
  EXPECT_EQ(p->Ap, ap - 50) << "10 AP every frame it is held";
  EXPECT_TRUE(p->optionButton->Enable()) << "the button stays for the look";
  EXPECT_GT(d->scoop, 6) << "the camera looks far ahead";
  b.input->next.push_back({.type = InputEvent::Type::KeyUp, .key = KeyCode::F});
  b.Frames(3);
  EXPECT_EQ(p->Ap, ap - 50);
  b.Frames(30);
  EXPECT_LT(d->scoop, 6) << "and eases back once released";
}

TEST_F(Moves, TheMineIsLaidAhead) {
  // The spot is worked out before the move runs, from the craft's place and facing at that moment.
  Vector3 ahead = p->transform().position() + ClassTool::AddArrow3d(p->transform().rotation(), 0.6f);
  p->BlockAction();
  b.Frames(1);
  std::vector<GameObject*> mines = Named(b, "bass");
  ASSERT_EQ(mines.size(), 1u);
  EXPECT_NEAR(ClassTool::GetLength(mines[0]->transform().position(), ahead), 0, 1e-3);
  EXPECT_EQ(mines[0]->tag, "block");
  EXPECT_FLOAT_EQ(p->interval, 10);
}

TEST_F(Moves, TheGreatWavePushesNearUnitsAway) {
  std::vector<ball*> enemies = b.Enemies();
  Vector3 at = p->transform().position();
  // One enemy stands 2 units away and the other 6, on either side of the wave's reach of 4.8.
  enemies[0]->body()->SetPosition({at.x + 2, at.y});
  enemies[1]->body()->SetPosition({at.x, at.y + 6});
  b.Frames(1);
  // Speeds are cleared after the frame that settles the new places, so what is measured later
  // comes from the wave.
  enemies[0]->body()->SetVelocity({0, 0});
  enemies[1]->body()->SetVelocity({0, 0});
  p->WaveAction();
  b.Frames(1);
  EXPECT_GT(enemies[0]->body()->velocity().x, 1) << "pushed away from the user";
  EXPECT_NEAR(enemies[1]->body()->velocity().magnitude(), 0, 0.05) << "beyond 4.8 nothing happens";
}

}  // namespace
}  // namespace halvion::testing

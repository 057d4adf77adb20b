// The first-battle guide through real battles: a new player is shown thrust, fire, stance and
// turn end one step at a time, each leaving when done; it is shown once, can be skipped, and
// self-play never sees it.
#include "battle/hud/first_battle_guide.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/control/autoplay.h"
#include "battle/director/main.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "tests/battle/scenario_battle.h"
#include "ui/s_button.h"
#include "ui/yubi.h"

namespace halvion::testing {
namespace {

// Each test gets a new fixture and with it a new scenario. The helpers look objects up on each
// call, as the line and the finger come and go with the steps and a test may start a second
// battle.
class FirstBattleGuide : public ::testing::Test {
 protected:
  firstBattleGuide* guide() { return b.w->FindObjectOfType<firstBattleGuide>(); }
  std::string Line() {
    GameObject* o = b.w->Find("guideText");
    TextMesh* t = o ? o->GetComponent<TextMesh>() : nullptr;
    // A missing object gives a marker text instead of a crash, so a test can also expect that the
    // line has gone.
    return t ? t->text : "<none>";
  }
  // The finger of the step (not the skip arrow), or null.
  yubi* Finger() {
    for (yubi* y : b.w->FindObjectsOfType<yubi>())
      if (y->gameObject().name == "yubi") return y;
    return nullptr;
  }
  // Input queued in next is read by the frames that follow, so the key stays down for the given
  // frames and the last frame takes in the release.
  void Hold(KeyCode k, int frames) {
    b.input->next.push_back({.type = InputEvent::Type::KeyDown, .key = k});
    b.Frames(frames);
    b.input->next.push_back({.type = InputEvent::Type::KeyUp, .key = k});
    b.Frames(1);
  }
  ScenarioBattle b;
};

TEST_F(FirstBattleGuide, ANewPlayerIsShownEachStepOnceAndASecondBattleShowsNone) {
  b.StartBattle(1, 5);
  ASSERT_EQ(b.director()->Trun, 0);
  ball* p = b.Player();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(b.Until([&] { return guide()->step == firstBattleGuide::Thrust; }, 120));
  EXPECT_EQ(Line(), "Drag in the lower left of the screen to thrust");
  ASSERT_NE(Finger(), nullptr);
  // Frames without input: the step must not time out.
  b.Frames(30);
  EXPECT_EQ(guide()->step, firstBattleGuide::Thrust) << "waits for the player";

  Hold(KeyCode::UpArrow, 5);
  EXPECT_EQ(guide()->step, firstBattleGuide::Fire);
  EXPECT_EQ(Line(), "Press a weapon button to fire");
  const Vector3 pr = b.w->Find("pr")->transform().position();
  EXPECT_NEAR(Finger()->transform().position().x, pr.x, 0.3f) << "over the fire button";

  Hold(KeyCode::Space, 2);
  EXPECT_EQ(guide()->step, firstBattleGuide::Stance);
  EXPECT_EQ(Line(), "Take a stance: guard or evade");

  // The test gives the two buttons keys, so that it can press them without working out screen
  // positions.
  p->def1Button->key = KeyCode::C;
  p->trunEndButton->key = KeyCode::T;
  b.Key(KeyCode::C);
  EXPECT_EQ(guide()->step, firstBattleGuide::TurnEnd);
  EXPECT_EQ(Line(), "End the turn with this button");
  const Vector3 end = b.w->Find("trunEnd")->transform().position();
  EXPECT_NEAR(Finger()->transform().position().x, end.x, 0.3f);

  b.Key(KeyCode::T);
  ASSERT_TRUE(b.Until([&] { return b.director()->Trun != 0; }, 60));
  // The turn index changes first; one more frame lets the guide notice it.
  b.Frames(1);
  EXPECT_EQ(guide()->step, firstBattleGuide::Done);
  EXPECT_FALSE(guide()->skipped);
  EXPECT_EQ(guide()->stepsShown, 4);
  EXPECT_EQ(Line(), "<none>") << "the guide leaves with its last step";
  EXPECT_EQ(Finger(), nullptr);
  EXPECT_EQ(PreferenceStore::Global().GetInt(firstBattleGuide::kStoreKey), 1);
  // A second store opened on the same file reads what is on disk, which the global store's values
  // in memory could not prove.
  PreferenceStore kept(b.dir / std::string(PreferenceStore::kFileName));
  EXPECT_EQ(kept.GetInt(firstBattleGuide::kStoreKey), 1) << "written to the save at once";
  EXPECT_FALSE(b.record().ToJson().contains(firstBattleGuide::kStoreKey))
      << "a key of its own, not the record's";

  // The next battle: nothing.
  b.StartBattle(1, 5);
  b.Frames(60);
  EXPECT_EQ(guide()->step, firstBattleGuide::Done);
  // The count belongs to one battle and does not carry over the four steps shown before.
  EXPECT_EQ(guide()->stepsShown, 0);
  EXPECT_EQ(Line(), "<none>");
}

TEST_F(FirstBattleGuide, StepsWaitThroughOtherTurnsAndSpeakJapanese) {
  // Set before the battle starts, so that the guide's first line is already in Japanese.
  System::SetLanguageOverride("ja");
  b.StartBattle(1, 5);
  ASSERT_TRUE(b.Until([&] { return guide()->step == firstBattleGuide::Thrust; }, 120));
  EXPECT_EQ(Line(), "画面の左下をドラッグして進もう");
  b.SpendSlot();  // the turn passes without a thrust
  ASSERT_TRUE(b.Until([&] { return b.director()->Trun != 0; }, 60));
  b.Frames(2);
  // The end of the turn hides the line but does not complete the step; the thrust is still owed.
  EXPECT_EQ(guide()->step, firstBattleGuide::Thrust);
  EXPECT_FALSE(b.w->Find("guideText")) << "hidden while the enemies act";
  ASSERT_TRUE(b.Until([&] { return b.director()->Trun == 0; }, 900));
  // The line may return some frames after the turn index does, so it has a wait of its own.
  ASSERT_TRUE(b.Until([&] { return b.w->Find("guideText") != nullptr; }, 60)) << "back on the player's turn";
  EXPECT_EQ(Line(), "画面の左下をドラッグして進もう");
}

TEST(FirstBattleGuideSkip, ByTheArrowOrBackspaceItEndsForGood) {
  for (bool tap : {true, false}) {
    // A new scenario for each way of skipping. The first pass stores the guide as seen, and the
    // second can reach Thrust only because its scenario starts without that mark.
    ScenarioBattle b;
    b.StartBattle(1, 5);
    auto* guide = b.w->FindObjectOfType<firstBattleGuide>();
    ASSERT_TRUE(b.Until([&] { return guide->step == firstBattleGuide::Thrust; }, 120));
    b.Frames(10);
    if (tap) {
      // The arrow at the top, in top-left frame pixels.
      GameObject* arrow = b.w->Find("guideSkip");
      ASSERT_NE(arrow, nullptr);
      const Vector3 at = arrow->transform().position();
      // World units to pixels of the 960 x 544 frame: the middle is (480, 272), a unit is 100
      // pixels and y turns downwards. An arrow at (4, 2) gives (880, 82), the last 10 moving the
      // tap a little below that point.
      const Vector2 px{480 + at.x * 100, 272 - at.y * 100 + 10};
      b.input->next.push_back({.type = InputEvent::Type::MouseDown, .button = 0, .position = px});
      // Press and release fall in separate frames, so the button sees first one and then the
      // other.
      b.Frames(1);
      b.input->next.push_back({.type = InputEvent::Type::MouseUp, .button = 0, .position = px});
      b.Frames(1);
    } else {
      b.Key(KeyCode::Backspace);
    }
    EXPECT_EQ(guide->step, firstBattleGuide::Done) << (tap ? "tap" : "key");
    EXPECT_TRUE(guide->skipped);
    EXPECT_EQ(b.w->Find("guideSkip"), nullptr);
    EXPECT_EQ(PreferenceStore::Global().GetInt(firstBattleGuide::kStoreKey), 1);
    nlohmann::json dump = FirstBattleGuideDump(*b.w);
    EXPECT_EQ(dump["step"], "done");
    EXPECT_EQ(dump["skipped"], true);
    EXPECT_EQ(dump["stored"], 1);
  }
}

TEST_F(FirstBattleGuide, SelfPlayNeverSeesIt) {
  control::SetAutoplay(true);
  b.StartBattle(1, 5);
  b.Frames(60);
  EXPECT_EQ(guide()->step, firstBattleGuide::Done);
  EXPECT_EQ(guide()->stepsShown, 0);
  EXPECT_EQ(PreferenceStore::Global().GetInt(firstBattleGuide::kStoreKey), 0)
      << "a later real battle still shows it";
  // The switch outlives this test, so it is turned off for those that follow. The checks above are
  // EXPECT, so a failed one still gets here.
  control::SetAutoplay(false);
}

// The skip arrow and the step's line as drawn on every window shape: the arrow keeps to the
// top-right corner on an upright phone or tablet (not the middle of the tall view), neither
// covers the panel, the share or the pause button, the line fits the screen, and a tap on the
// arrow where it is drawn skips the guide.
TEST(FirstBattleGuideSkip, TheArrowKeepsToItsCornerOnEveryWindow) {
  struct Rect {
    float x0, y0, x1, y1;
    // The comparisons are strict: two pieces that only share an edge do not overlap.
    bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  for (auto [width, height] :
       {std::pair{390, 844}, std::pair{768, 1024}, std::pair{960, 544}, std::pair{1280, 720}}) {
    const std::string window = std::to_string(width) + "x" + std::to_string(height);
    ScenarioBattle b;
    // The renderer gets the window size before the battle starts, and the screen positions below
    // are compared with that size.
    b.w->AddSystem<Renderer>(RendererOptions{.width = width, .height = height});
    b.StartBattle(1, 5);
    auto* guide = b.w->FindObjectOfType<firstBattleGuide>();
    ASSERT_TRUE(b.Until([&] { return guide->step == firstBattleGuide::Thrust; }, 120)) << window;
    b.Frames(10);
    Camera* cam = b.w->Find("Camera")->GetComponent<Camera>();
    auto onScreen = [&](const Bounds& bounds) {
      // In top-left coordinates y grows downwards, so the world minimum becomes the lower corner
      // on screen; min and max put the edges back in order.
      const Vector3 a = cam->WorldToTopLeftPoint(bounds.min), c = cam->WorldToTopLeftPoint(bounds.max);
      return Rect{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
    };
    GameObject* arrow = b.w->Find("guideSkip");
    ASSERT_TRUE(arrow) << window;
    const Rect r = onScreen(arrow->GetComponent<SpriteRenderer>()->bounds());
    EXPECT_TRUE(r.x0 >= 0 && r.x1 <= width && r.y0 >= 0) << window;
    EXPECT_LT(r.y1, 0.3f * height) << window << ": the arrow is at the top";
    // True for the two upright windows only: 768 * 3 / 4 is 576, under 1024, while 960 * 3 / 4 is
    // 720, over 544.
    if (height > width * 3 / 4)
      EXPECT_GT(r.x0, 0.6f * width) << window << ": the arrow is in the right corner";
    GameObject* text = b.w->Find("guideText");
    ASSERT_TRUE(text) << window;
    const Rect line = onScreen(text->GetComponent<TextMesh>()->drawnBounds);
    EXPECT_TRUE(line.x0 >= 0 && line.x1 <= width) << window << ": the step's line fits across";
    EXPECT_FALSE(line.Overlaps(r)) << window << ": the line and the arrow";
    for (const char* name : {"disp", "t", "puase"}) {
      GameObject* o = b.w->Find(name);
      ASSERT_TRUE(o) << name;
      const Rect piece = onScreen(o->GetComponent<SpriteRenderer>()->bounds());
      EXPECT_FALSE(r.Overlaps(piece)) << window << ": the arrow covers " << name;
      EXPECT_FALSE(line.Overlaps(piece)) << window << ": the line covers " << name;
    }
    // The middle of the drawn rectangle in window pixels, not the fixed-frame sum of the test
    // above, so the tap must be mapped through the same view as the picture.
    const Vector2 tap{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
    b.input->next.push_back({.type = InputEvent::Type::MouseDown, .button = 0, .position = tap});
    b.Frames(1);
    b.input->next.push_back({.type = InputEvent::Type::MouseUp, .button = 0, .position = tap});
    b.Frames(1);
    EXPECT_TRUE(guide->skipped) << window << ": a tap where the arrow is drawn skips";
  }
}

}  // namespace
}  // namespace halvion::testing

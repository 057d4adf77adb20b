// The layer collision matrix: settings, ignored pairs and layers changed at run time.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/physics/layer_matrix.h"
#include "platform/scene/layers.h"
#include "tests/fixtures/physics/physics_scene.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// One frame of 0.02 s means Steps(60) covers 1.2 s, in which a body moving at 4 units per second
// travels 4.8 units.
constexpr float kStep = 0.02f;
// Layer indices double as bit positions in the masks. They must agree with the game's layer names,
// which the settings test checks for Shot.
constexpr int kBall = 8, kShot = 9, kBlock = 10;

TEST(PhysicsLayerMatrix, IgnoredPairsAreSymmetricAndEverythingElseCollides) {
  physics::LayerMatrix m;
  EXPECT_TRUE(m.Collides(kShot, kShot));
  m.SetIgnore(kShot, kBall, true);
  EXPECT_TRUE(m.Ignores(kBall, kShot));
  EXPECT_TRUE(m.Ignores(kShot, kBall));
  EXPECT_TRUE(m.Collides(kShot, kShot));
  // One ignored pair clears one bit: with layer 8 ignored, the mask has all bits set but bit 8.
  EXPECT_EQ(m.MaskOf(kShot), ~(1u << kBall));
  m.SetIgnore(31, 31, true);  // the top layer works like any other
  EXPECT_TRUE(m.Ignores(31, 31));
  EXPECT_EQ(m.MaskOf(31) & (1u << 31), 0u);
  m.SetIgnore(kBall, kShot, false);
  EXPECT_TRUE(m.Collides(kShot, kBall));
  m.SetIgnore(-1, 40, true);  // out of range: nothing happens
  // Layer 0 was not touched above, so a full mask shows that -1 was not clamped to 0, which would
  // have cleared a bit here.
  EXPECT_EQ(m.MaskOf(0), ~0u);
}

TEST(PhysicsLayerMatrix, SettingsLoadTheGoodPairsAndNameTheBrokenOnes) {
  TestWorld w(GameContent());  // the game's layer names: Ball = 8, Shot = 9
  ASSERT_EQ(Layers::NameToLayer("Shot"), kShot);
  physics::LayerMatrix m;
  Log::Capture log;
  // Five entries, of which 0 and 4 are good. Entry 1 has one name, entry 2 names an unknown layer
  // and entry 3 is a number, so the log must name the indices 1, 2 and 3.
  m.Load(nlohmann::json::parse(
             R"({"ignore": [["Shot", "Shot"], ["Shot"], ["Ball", "Nowhere"], 7, ["Ball", "Shot"]]})"),
         "settings/physics.json");
  EXPECT_TRUE(m.Ignores(kShot, kShot));
  EXPECT_TRUE(m.Ignores(kBall, kShot)) << "entries after broken ones still apply";
  // Ball with Ball is not in the list, so it keeps the default and collides.
  EXPECT_TRUE(m.Collides(kBall, kBall));
  EXPECT_TRUE(log.Contains("settings/physics.json: \"ignore\"[1]"));
  EXPECT_TRUE(log.Contains("settings/physics.json: \"ignore\"[2]: unknown layer \"Nowhere\""));
  EXPECT_TRUE(log.Contains("settings/physics.json: \"ignore\"[3]"));

  Log::Capture second;
  physics::LayerMatrix untouched;
  // An object where the list belongs makes the whole setting unusable, and the matrix stays as it
  // was built.
  untouched.Load(nlohmann::json::parse(R"({"ignore": {"Shot": "Shot"}})"), "settings/physics.json");
  EXPECT_TRUE(second.Contains("\"ignore\" must be a list"));
  EXPECT_TRUE(untouched.Collides(kShot, kShot));
}

TEST(PhysicsLayerMatrix, TheGamesSettingsLoadCleanly) {
  // The capture starts before the world is made, so that lines logged while its settings load are
  // caught.
  Log::Capture log;
  TestWorld w(GameContent());
  Physics2D& physics = Physics2D::Of(*w);
  // Each captured line becomes a failure of its own with the line as its message, so the report
  // shows what the settings got wrong.
  for (const std::string& line : log.lines()) ADD_FAILURE() << line;
  int shot = Layers::NameToLayer("Shot");
  // The index has to be valid before it is passed to the collision queries, so the test stops here
  // if the name is missing.
  ASSERT_GE(shot, 0);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(shot, shot));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(shot, Layers::NameToLayer("Ball")));
}

class PhysicsLayers : public ::testing::Test {
 protected:
  TestWorld w;
  // Members are built in the order they are declared, so w must stay above this one, and above
  // ball and zone.
  Physics2D& physics = Physics2D::Of(*w);
  std::vector<std::string> lines;
  void Steps(int n) { w.Frames(n, kStep); }
  // A ball resting inside a trigger zone: they touch whenever their layers may.
  Ball ball = MakeBall(*w, "ball", {0, 0}, 0.25f);
  CircleCollider2D* zone = MakeStaticCircle(*w, "zone", {0, 0}, 1);
  void SetUp() override {
    zone->SetIsTrigger(true);
    ball.object->AddComponent<ContactJournal>(lines);
  }
  // Counts one exact journal line, so contacts of other objects writing into the same list do not
  // disturb the number.
  int Enters() const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), "ball.triggerEnter:zone"));
  }
  int Exits() const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), "ball.triggerExit:zone"));
  }
};

TEST_F(PhysicsLayers, AnIgnoredPairNeverTouches) {
  physics.IgnoreLayerCollision(kShot, kBlock);
  ball.object->SetLayer(kShot);
  zone->gameObject().SetLayer(kBlock);
  // A solid pair passes through too.
  Ball a = MakeBall(*w, "a", {-2, 5}, 0.25f);
  // Both radii are 0.25, so a has fully passed b once its x exceeds 2.5. Starting at -2 it reaches
  // about 2.8 after 60 steps.
  Ball b = MakeBall(*w, "b", {2, 5}, 0.25f);
  a.object->SetLayer(kShot);
  b.object->SetLayer(kBlock);
  a.body->SetVelocity({4, 0});
  a.object->AddComponent<ContactJournal>(lines);
  Steps(60);
  // The journals of ball and a share this list, so its being empty covers both the trigger zone
  // and the solid pair.
  EXPECT_EQ(lines, std::vector<std::string>{});
  EXPECT_GT(a.body->position().x, 2.5f) << "went straight through b";
  // An unchanged speed, and b still at 2, rule out a bump that merely let a slip past.
  EXPECT_FLOAT_EQ(a.body->velocity().x, 4);
  EXPECT_FLOAT_EQ(b.body->position().x, 2);
}

// Colliders added to objects already on their layers (as templates build shots) keep the
// ignored pair apart from their first step.
TEST_F(PhysicsLayers, CollidersMadeOnTheirLayersKeepTheMatrix) {
  physics.IgnoreLayerCollision(kShot, kBlock);
  // The layer is set before the body and the collider are added, the reverse of the test above,
  // where finished objects change layer.
  auto onLayer = [&](const char* name, Vector2 at, int layer) {
    GameObject* o = w->CreateGameObject(name);
    o->SetLayer(layer);
    o->transform().localPosition = {at.x, at.y, 0};
    auto* body = o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    o->AddComponent<ContactJournal>(lines);
    return body;
  };
  Rigidbody2D* shot = onLayer("shot", {-2, 5}, kShot);
  onLayer("block", {2, 5}, kBlock);
  // The control pair: same distance and speed, but Ball and Block are not ignored. They meet at x
  // = 1.5, after 3.5 / 4 = 0.875 s, well within the 1.2 s run.
  Rigidbody2D* ball2 = onLayer("ball2", {-2, 8}, kBall);
  onLayer("block2", {2, 8}, kBlock);
  shot->SetVelocity({4, 0});
  ball2->SetVelocity({4, 0});
  Steps(60);
  EXPECT_GT(shot->position().x, 2.5f) << "went straight through the block";
  EXPECT_LT(ball2->velocity().x, 3.5f) << "a ball and a block still meet";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "shot.enter:block"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ball2.enter:block2"), 1);
}

TEST_F(PhysicsLayers, ChangingALayerAtRunTimeStopsAndStartsContacts) {
  physics.IgnoreLayerCollision(kShot, kBlock);
  zone->gameObject().SetLayer(kBlock);
  // Each change is followed by two steps before the journal is read, because contacts begin and
  // end while the world steps, not in the setter.
  Steps(2);
  ASSERT_EQ(Enters(), 1) << "Default touches Block";
  // Nothing moves in this test, so the exit can come from the layer change alone.
  ball.object->SetLayer(kShot);
  Steps(2);
  EXPECT_EQ(Exits(), 1) << "Shot does not touch Block";
  ball.object->SetLayer(kBall);
  Steps(2);
  EXPECT_EQ(Enters(), 2);
  // The matrix itself may change too.
  physics.IgnoreLayerCollision(kBall, kBlock);
  // Asked with the layers swapped, as the pair is symmetric.
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(kBlock, kBall));
  Steps(2);
  EXPECT_EQ(Exits(), 2);
  // Passing false lifts the rule again, and the overlap that was there all along must be reported
  // as a new enter.
  physics.IgnoreLayerCollision(kBall, kBlock, false);
  Steps(2);
  EXPECT_EQ(Enters(), 3);
}

}  // namespace
}  // namespace halvion::testing

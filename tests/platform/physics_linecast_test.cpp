// Line casts into the game's buffer of 5, rays and circle overlaps.
#include <gtest/gtest.h>

#include "platform/physics/physics2d_kai.h"
#include "platform/physics/polygon_collider2d.h"
#include "tests/fixtures/physics/physics_scene.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

class PhysicsLinecast : public ::testing::Test {
 protected:
  TestWorld w;
  Physics2D& physics = Physics2D::Of(*w);
  // Obstacles of radius 0.25 at x = 1, 2, ... on the x axis.
  std::vector<CircleCollider2D*> row;
  // Circle i is centred at x = i and named "c" plus i, so row[0] is c1 and row[2] is c3. Each
  // spans 0.25 to both sides of its centre.
  void Row(int n) {
    for (int i = 1; i <= n; ++i)
      row.push_back(MakeStaticCircle(*w, "c" + std::to_string(i), {float(i), 0}, 0.25f));
  }
  // Reads the first n slots, the ones the query says it filled. A slot without an object becomes
  // "?", so it shows up as a mismatch in the comparison instead of a null access.
  std::vector<std::string> Names(const RaycastHit2D* hits, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(hits[i].gameObject ? hits[i].gameObject->name : "?");
    return out;
  }
  RaycastHit2D hits[Physics2DKai::kBufferSize];
};

TEST_F(PhysicsLinecast, SevenOnTheLineFillTheFiveSlotsNearestFirst) {
  Row(7);
  int n = Physics2DKai::LinecastNonAlloc({0, 0}, {10, 0}, hits);
  ASSERT_EQ(n, 5);
  EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"c1", "c2", "c3", "c4", "c5"}));
  for (int i = 0; i < n; ++i) {
    // The hit lies where the line enters the circle: c1 at 1 - 0.25 = 0.75, c2 at 1.75. The
    // fraction is that distance over the line's length of 10, so 0.075 for c1.
    EXPECT_NEAR(hits[i].distance, (i + 1) - 0.25f, 1e-4);
    EXPECT_NEAR(hits[i].fraction, hits[i].distance / 10, 1e-5);
    EXPECT_NEAR(hits[i].point.x, (i + 1) - 0.25f, 1e-4);
    // The normal points back towards the start of the line.
    EXPECT_NEAR(hits[i].normal.x, -1, 1e-4);
    EXPECT_EQ(hits[i].collider.get(), row[i]);
    // The circles in the row are static and have no rigidbody to report.
    EXPECT_EQ(hits[i].rigidbody.get(), nullptr);
  }
  // Walking the other way finds the far end first.
  n = Physics2DKai::LinecastNonAlloc({10, 0}, {0, 0}, hits);
  // c1 and c2 are the ones dropped now, so the five slots keep the nearest hits and not the first
  // circles created.
  EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"c7", "c6", "c5", "c4", "c3"}));
}

TEST_F(PhysicsLinecast, CountsEveryColliderCrossedAndOnlyThose) {
  Row(3);
  MakeStaticCircle(*w, "aside", {2, 1}, 0.25f);
  // The line ends at x = 4 and this circle begins at 4.75. The one named aside reaches down to y =
  // 0.75 and misses the axis.
  MakeStaticCircle(*w, "beyond", {5, 0}, 0.25f);
  // Created after the row but placed between c1 and c2, so the expected order can come from
  // distance alone.
  Ball craft = MakeBall(*w, "craft", {1.5f, 0}, 0.1f);
  // A concave outline the line crosses twice, made of several fixtures: still one collider.
  GameObject* u = w->CreateGameObject("u");
  u->transform().localPosition = {3.5f, 0, 0};
  auto* shape = u->AddComponent<PolygonCollider2D>();
  shape->SetPoints(
      {{-0.3f, -1}, {0.3f, -1}, {0.3f, 1}, {0.2f, 1}, {0.2f, -0.8f}, {-0.2f, -0.8f}, {-0.2f, 1}, {-0.3f, 1}});
  // Guards the premise: with a single fixture, the check for one hit per collider would prove
  // nothing.
  ASSERT_GT(shape->fixtures().size(), 1u);
  // Eight slots for five expected hits leave room for a duplicate to show up, where a full buffer
  // would hide it.
  RaycastHit2D wide[8];
  int n = Physics2DKai::LinecastNonAlloc({0, 0}, {4, 0}, std::span<RaycastHit2D>(wide));
  EXPECT_EQ(Names(wide, n), (std::vector<std::string>{"c1", "craft", "c2", "c3", "u"}));
  EXPECT_EQ(wide[1].rigidbody.get(), craft.body);
  // The outline's left edge is at 3.5 - 0.3 = 3.2.
  EXPECT_NEAR(wide[4].distance, 3.2f, 1e-3) << "the nearest crossing of the outline";
}

TEST_F(PhysicsLinecast, AStartInsideAColliderCountsItAtDistanceZero) {
  Row(3);
  // c1 spans 0.75 to 1.25, so x = 1.1 is inside it.
  int n = Physics2DKai::LinecastNonAlloc({1.1f, 0}, {4, 0}, hits);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(hits[0].gameObject->name, "c1");
  EXPECT_FLOAT_EQ(hits[0].distance, 0);
  EXPECT_FLOAT_EQ(hits[0].point.x, 1.1f);
  // No surface is crossed at the start, so the normal is simply the line's direction reversed.
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-5) << "against the line";
  // A line of no length inside a collider finds it; outside, nothing (and Box2D is not asked).
  EXPECT_EQ(Physics2DKai::LinecastNonAlloc({2, 0}, {2, 0}, hits), 1);
  // x = 1.5 lies in the gap between c1, which ends at 1.25, and c2, which begins at 1.75.
  EXPECT_EQ(Physics2DKai::LinecastNonAlloc({1.5f, 0}, {1.5f, 0}, hits), 0);
  physics.queriesStartInColliders = false;
  // With starts inside colliders turned off c1 drops out, leaving c2 and c3.
  EXPECT_EQ(Physics2DKai::LinecastNonAlloc({1.1f, 0}, {4, 0}, hits), 2);
}

TEST_F(PhysicsLinecast, TriggersCountUnlessTurnedOffAndTheLayerMaskIsRespected) {
  Row(4);
  // row[1] is c2, the trigger, and row[2] is c3, the one moved to layer 10.
  row[1]->SetIsTrigger(true);
  row[2]->gameObject().SetLayer(10);
  int n = Physics2DKai::LinecastNonAlloc({0, 0}, {10, 0}, hits);
  EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"c1", "c2", "c3", "c4"}))
      << "triggers count by default";
  physics.queriesHitTriggers = false;
  n = Physics2DKai::LinecastNonAlloc({0, 0}, {10, 0}, hits);
  EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"c1", "c3", "c4"}));
  // Triggers are still off here, so this mask removes c3 on top of the missing c2.
  n = Physics2DKai::LinecastNonAlloc({0, 0}, {10, 0}, hits, ~(1 << 10));
  EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"c1", "c4"}));
  n = Physics2DKai::LinecastNonAlloc({0, 0}, {10, 0}, hits, 1 << 10);
  EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"c3"}));
  // The start-inside test obeys the mask as well.
  EXPECT_EQ(Physics2DKai::LinecastNonAlloc({3, 0}, {3, 0.1f}, hits, 1 << 0), 0);
}

TEST_F(PhysicsLinecast, RaysLinesAndCirclesFindTheNearestAndTheOverlapping) {
  Row(4);
  RaycastHit2D hit = physics.Raycast({0, 0}, {5, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject->name, "c1");
  EXPECT_NEAR(hit.distance, 0.75f, 1e-4);
  // The near edge of c1 is at 0.75, past the ray's length of 0.5.
  EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 0.5f)) << "too short to reach";
  EXPECT_FALSE(physics.Raycast({0, 0}, {-1, 0})) << "nothing behind";
  // Going left from the gap at 2.5, the first circle met is c2, although c1 is nearer to the
  // line's end.
  hit = physics.Linecast({2.5f, 0}, {0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject->name, "c2");

  // The gap runs from 2.25 to 2.75. A radius of 0.1 stays inside it, while 0.3 reaches from 2.2 to
  // 2.8 and touches both c2 and c3.
  EXPECT_EQ(physics.OverlapCircle({2.5f, 0}, 0.1f), nullptr);
  auto touching = physics.OverlapCircleAll({2.5f, 0}, 0.3f);
  ASSERT_EQ(touching.size(), 2u);
  EXPECT_EQ(physics.OverlapCircle({4, 0.2f}, 0.1f), row[3]);
  // The mask leaves out layer 0, where the circles of the row are, so a direct overlap still finds
  // nothing.
  EXPECT_EQ(physics.OverlapCircle({4, 0}, 1, ~(1 << 0)), nullptr);

  // A destroyed obstacle is gone from the queries once the frame ends.
  w->Destroy(&row[0]->gameObject());
  // Destruction takes effect at the end of a frame, so one has to run before the query.
  w.Frames(1);
  EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}).gameObject->name, "c2");
}

// Does not use the fixture, because its physics member calls Physics2D::Of on the world before the
// test body runs.
TEST(PhysicsLinecastWithoutPhysics, AWorldWithNoPhysicsFindsNothing) {
  TestWorld w;
  RaycastHit2D hits[Physics2DKai::kBufferSize];
  EXPECT_EQ(Physics2DKai::LinecastNonAlloc({0, 0}, {1, 0}, hits), 0);
  EXPECT_EQ(Physics2D::Find(*w), nullptr) << "a query does not make a physics world";
}

}  // namespace
}  // namespace halvion::testing

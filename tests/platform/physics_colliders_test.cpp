// Colliders: which body they go on, scale, changes at run time, and content.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/content/registry.h"
#include "platform/log.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/register_physics.h"
#include "platform/scene/layers.h"
#include "tests/fixtures/physics/physics_scene.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

constexpr float kStep = 0.02f;

class PhysicsColliders : public ::testing::Test {
 protected:
  TestWorld w;
  Physics2D& physics = Physics2D::Of(*w);
  void Steps(int n) { w.Frames(n, kStep); }
  int Box2DBodies() { return physics.box2d().GetBodyCount(); }
  GameObject* Child(GameObject* parent, const std::string& name, Vector2 at) {
    GameObject* o = w->CreateGameObject(name, &parent->transform());
    o->transform().localPosition = {at.x, at.y, 0};
    return o;
  }
  // The collider's extent in the world (without Box2D's skin on polygons).
  static b2AABB Bounds(const Collider2D* c) {
    b2AABB box;
    bool first = true;
    for (b2Fixture* f : c->fixtures()) {
      b2AABB one;
      f->GetShape()->ComputeAABB(&one, f->GetBody()->GetTransform(), 0);
      if (f->GetShape()->GetType() == b2Shape::e_polygon) {
        one.lowerBound += b2Vec2(b2_polygonRadius, b2_polygonRadius);
        one.upperBound -= b2Vec2(b2_polygonRadius, b2_polygonRadius);
      }
      if (first) box = one;
      box.Combine(one);
      first = false;
    }
    return box;
  }
  static void ExpectBounds(const Collider2D* c, Vector2 lo, Vector2 hi) {
    ASSERT_FALSE(c->fixtures().empty());
    b2AABB box = Bounds(c);
    EXPECT_NEAR(box.lowerBound.x, lo.x, 1e-4);
    EXPECT_NEAR(box.lowerBound.y, lo.y, 1e-4);
    EXPECT_NEAR(box.upperBound.x, hi.x, 1e-4);
    EXPECT_NEAR(box.upperBound.y, hi.y, 1e-4);
  }
};

TEST_F(PhysicsColliders, ChildCollidersRideOnTheNearestBodyUpTheParents) {
  Ball ship = MakeBall(*w, "ship", {0, 0}, 0.5f);
  GameObject* wingObject = Child(ship.object, "wing", {1, 0});
  auto* wing = wingObject->AddComponent<CircleCollider2D>();
  EXPECT_EQ(wing->attachedRigidbody(), ship.body);
  EXPECT_EQ(wing->body(), ship.body->body());
  EXPECT_EQ(Box2DBodies(), 1);
  // Two equal discs: the mass sits halfway between them, the chosen mass unchanged.
  EXPECT_NEAR(ship.body->worldCenterOfMass().x, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(ship.body->body()->GetMass(), 1);

  ship.body->SetVelocity({0, 2});
  Steps(50);
  RaycastHit2D hit = physics.Linecast({3, 2}, {0, 2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject.get(), wingObject) << "the wing moved with the ship";
  EXPECT_EQ(hit.rigidbody.get(), ship.body);

  // A body of its own lower down takes the colliders below it; switched off, they go back up.
  GameObject* pod = Child(wingObject, "pod", {1, 0});
  auto* podShape = Child(pod, "shape", {0, 0})->AddComponent<CircleCollider2D>();
  ASSERT_EQ(podShape->attachedRigidbody(), ship.body);
  auto* podBody = pod->AddComponent<Rigidbody2D>();
  EXPECT_EQ(podShape->attachedRigidbody(), podBody);
  EXPECT_EQ(wing->attachedRigidbody(), ship.body);
  podBody->SetEnabled(false);
  EXPECT_EQ(podShape->attachedRigidbody(), ship.body);
  EXPECT_EQ(Box2DBodies(), 1);
  podBody->SetEnabled(true);
  EXPECT_EQ(podShape->attachedRigidbody(), podBody);
  EXPECT_EQ(Box2DBodies(), 2);
}

// A body carrying pieces as child colliders (a boss with its parts): destroying the pieces
// takes their shapes alone off the body, and what stays still stops a ball flown at it along
// the line where a piece stood, whether the piece went at once or at the end of a frame.
TEST_F(PhysicsColliders, DestroyingChildCollidersLeavesTheBodysOwnShapeSolid) {
  for (bool deferred : {false, true}) {
    SCOPED_TRACE(deferred ? "destroyed at the frame's end" : "destroyed at once");
    TestWorld local;
    World& world = *local;
    Physics2D& p = Physics2D::Of(world);
    Ball hull = MakeBall(world, "hull", {0, 0}, 0.5f);
    hull.body->SetMass(10);
    std::vector<GameObject*> pieces;
    for (Vector2 at : {Vector2{0.7f, 0}, Vector2{0, 0.7f}, Vector2{-0.7f, 0}}) {
      GameObject* o = world.CreateGameObject("piece", &hull.object->transform());
      o->transform().localPosition = {at.x, at.y, 0};
      o->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
      pieces.push_back(o);
    }
    for (GameObject* o : pieces) {
      if (deferred)
        world.Destroy(o);
      else
        world.DestroyImmediate(o);
    }
    local.Frames(1, kStep);
    ASSERT_EQ(hull.collider->fixtures().size(), 1u);
    EXPECT_FALSE(hull.collider->fixtures()[0]->IsSensor());
    EXPECT_NEAR(hull.body->worldCenterOfMass().y, 0, 1e-5) << "the mass still leans toward the top piece";
    EXPECT_FLOAT_EQ(hull.body->body()->GetMass(), 10);
    // A ball flown at the hull along the line through where the right piece stood.
    Ball ship = MakeBall(world, "ship", {2.5f, 0}, 0.3f);
    ship.body->SetVelocity({-9, 0});
    float nearest = 99;
    for (int i = 0; i < 30; ++i) {
      local.Frames(1, kStep);
      nearest = std::min(nearest, ship.body->position().x - hull.body->position().x);
    }
    EXPECT_GT(nearest, 0.8f - 0.1f) << "the ball went into the hull";
    EXPECT_EQ(p.box2d().GetBodyCount(), 2);
  }
}

TEST_F(PhysicsColliders, CollidersWithoutABodyGetAStaticOneThatFollowsTheirTransform) {
  GameObject* wall = w->CreateGameObject("wall");
  auto* box = wall->AddComponent<BoxCollider2D>();
  box->SetSize({2, 0.2f});
  box->SetAngle(90);  // stands up
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  ASSERT_NE(box->body(), nullptr);
  EXPECT_EQ(box->body()->GetType(), b2_staticBody);
  EXPECT_TRUE(box->OverlapPoint({0, 0.9f}));
  EXPECT_FALSE(box->OverlapPoint({0.9f, 0}));

  wall->transform().SetPosition({5, 0, 0});
  wall->transform().SetRotation(90);  // lies down again
  Steps(1);
  EXPECT_TRUE(box->OverlapPoint({5.9f, 0}));
  EXPECT_FALSE(box->OverlapPoint({5, 0.9f}));
  EXPECT_EQ(physics.Linecast({0, 0}, {10, 0}).gameObject.get(), wall);

  // Given a body later, the collider moves onto it and its static body goes.
  auto* rb = wall->AddComponent<Rigidbody2D>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(Box2DBodies(), 1);
  w->Destroy(rb);
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(box->body()->GetType(), b2_staticBody);
  EXPECT_EQ(Box2DBodies(), 1);
}

TEST_F(PhysicsColliders, AColliderAddedBeforeItsBodyEndsOnTheBody) {
  GameObject* craft = w->CreateGameObject("craft");
  auto* shape = craft->AddComponent<CircleCollider2D>();
  auto* rb = craft->AddComponent<Rigidbody2D>();
  EXPECT_EQ(shape->attachedRigidbody(), rb);
  EXPECT_EQ(Box2DBodies(), 1) << "no static body left behind";

  // Built from content the same order waits for the body instead of making a static one.
  RegisterPhysicsComponents(ComponentRegistry::Global());
  TestWorld content(Fixture("physics/content"));
  GameObject* c = content->Instantiate("Craft", {0, 0, 0});
  ASSERT_NE(c, nullptr);
  auto* circle = c->GetComponent<CircleCollider2D>();
  EXPECT_EQ(circle->attachedRigidbody(), c->GetComponent<Rigidbody2D>());
  EXPECT_EQ(Physics2D::Of(*content).box2d().GetBodyCount(), 1);
  w->MakeCurrent();
}

TEST_F(PhysicsColliders, ShapesFollowTheLossyScale) {
  GameObject* parent = w->CreateGameObject("parent");
  parent->transform().localScale = {2, 3, 1};
  GameObject* o = Child(parent, "o", {1, 0});
  auto* circle = o->AddComponent<CircleCollider2D>();
  auto* box = o->AddComponent<BoxCollider2D>();
  EXPECT_FLOAT_EQ(circle->fixtures().at(0)->GetShape()->m_radius, 1.5f) << "the larger side";
  ExpectBounds(circle, {0.5f, -1.5f}, {3.5f, 1.5f});
  ExpectBounds(box, {1, -1.5f}, {3, 1.5f});

  parent->transform().localScale = {1, 1, 1};
  Steps(1);
  EXPECT_FLOAT_EQ(circle->fixtures().at(0)->GetShape()->m_radius, 0.5f);
  ExpectBounds(box, {0.5f, -0.5f}, {1.5f, 0.5f});

  // Mirrored: the polygon still builds (Box2D wants one winding).
  o->transform().localScale = {-1, 1, 1};
  auto* poly = o->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {1, 0}, {0, 1}});
  ExpectBounds(poly, {0, 0}, {1, 1});
}

// A scale change remakes a collider's fixtures only when its shapes change: a circle whose
// picture flips (as a flickering shot's does) keeps them; an offset circle flipped or any
// circle grown gets new ones. Either way the shape in the world is the one the scale asks for.
struct ScaleCase {
  const char* name;
  bool onBody;  // on its own object's body, else without a body (a static one of its own)
  Vector2 offset;
  Vector3 scale;
  bool keepsFixture;
  Vector2 centre;  // in the world afterwards
  float radius;
};

class ColliderScales : public PhysicsColliders, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ColliderScales, RemakeFixturesOnlyWhenTheShapeChanges) {
  const ScaleCase& c = GetParam();
  CircleCollider2D* circle = nullptr;
  if (c.onBody) {
    Ball ball = MakeBall(*w, "ball", {1, 2}, 0.5f);
    circle = ball.collider;
  } else {
    circle = MakeStaticCircle(*w, "zone", {1, 2}, 0.5f);
  }
  circle->SetOffset(c.offset);
  Steps(1);
  // A mark only the fixture made before the change carries (Box2D reuses the memory of a
  // destroyed fixture, so its address tells nothing).
  circle->fixtures().at(0)->SetRestitutionThreshold(123);
  circle->transform().localScale = c.scale;
  Steps(1);
  ASSERT_EQ(circle->fixtures().size(), 1u);
  EXPECT_EQ(circle->fixtures()[0]->GetRestitutionThreshold() == 123, c.keepsFixture);
  ExpectBounds(circle, {c.centre.x - c.radius, c.centre.y - c.radius},
               {c.centre.x + c.radius, c.centre.y + c.radius});
  // Flipped back: the first shape again.
  circle->transform().localScale = {1, 1, 1};
  Steps(1);
  ExpectBounds(circle, {1 + c.offset.x - 0.5f, 2 + c.offset.y - 0.5f},
               {1 + c.offset.x + 0.5f, 2 + c.offset.y + 0.5f});
}

INSTANTIATE_TEST_SUITE_P(
    FlippedOrGrown, ColliderScales,
    ::testing::Values(
        ScaleCase{"BodyCircleFlipped", true, {}, {-1, 1, 1}, true, {1, 2}, 0.5f},
        ScaleCase{"BodyCircleFlippedBothWays", true, {}, {-1, -1, 1}, true, {1, 2}, 0.5f},
        ScaleCase{"BodyCircleGrown", true, {}, {2, 1, 1}, false, {1, 2}, 1},
        ScaleCase{"BodyCircleOffsetFlipped", true, {0.5f, 0}, {-1, 1, 1}, false, {0.5f, 2}, 0.5f},
        ScaleCase{"StaticCircleFlipped", false, {}, {-1, 1, 1}, true, {1, 2}, 0.5f},
        ScaleCase{"StaticCircleOffsetFlipped", false, {0, 0.5f}, {1, -1, 1}, false, {1, 1.5f}, 0.5f}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsColliders, ChangingFieldsAtRunTimeRebuildsTheShape) {
  Ball ball = MakeBall(*w, "ball", {0, 0}, 0.5f);
  ball.body->SetMass(4);
  ball.collider->SetRadius(1);
  EXPECT_FLOAT_EQ(ball.collider->fixtures().at(0)->GetShape()->m_radius, 1);
  ball.collider->SetOffset({0.5f, 0});
  ExpectBounds(ball.collider, {-0.5f, -1}, {1.5f, 1});
  EXPECT_FLOAT_EQ(ball.body->body()->GetMass(), 4);
  ball.collider->SetFriction(0.7f);
  ball.collider->SetBounciness(0.3f);
  EXPECT_FLOAT_EQ(ball.collider->fixtures().at(0)->GetFriction(), 0.7f);
  EXPECT_FLOAT_EQ(ball.collider->fixtures().at(0)->GetRestitution(), 0.3f);

  // Turning a touching solid into a trigger ends the contact and starts a trigger one.
  std::vector<std::string> lines;
  ball.object->AddComponent<ContactJournal>(lines);
  MakeStaticCircle(*w, "rock", {1, 0}, 0.5f);  // deep enough to stay touching a while
  Steps(1);
  ASSERT_EQ(lines, std::vector<std::string>{"ball.enter:rock"});
  ball.collider->SetIsTrigger(true);
  EXPECT_TRUE(ball.collider->fixtures().at(0)->IsSensor());
  Steps(1);
  EXPECT_EQ(lines, (std::vector<std::string>{"ball.enter:rock", "ball.exit:rock", "ball.triggerEnter:rock"}));
}

TEST_F(PhysicsColliders, AStaticColliderMovedUnderABodyJoinsIt) {
  Ball ship = MakeBall(*w, "ship", {0, 0});
  CircleCollider2D* loose = MakeStaticCircle(*w, "loose", {3, 0}, 0.25f);
  loose->gameObject().transform().SetParent(&ship.object->transform());
  Steps(1);
  EXPECT_EQ(loose->attachedRigidbody(), ship.body);
  EXPECT_EQ(Box2DBodies(), 1);
  // Moved within the body's object, its shape moves on the body.
  loose->gameObject().transform().localPosition = {0, 3, 0};
  Steps(1);
  EXPECT_TRUE(loose->OverlapPoint({0, 3}));
  EXPECT_FALSE(loose->OverlapPoint({3, 0}));
}

class PhysicsContent : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPhysicsComponents(ComponentRegistry::Global()); }
  TestWorld w{Fixture("physics/content")};
};

TEST_F(PhysicsContent, TemplatesSetEveryField) {
  GameObject* craft = w->Instantiate("Craft", {1, 2, 0}, 30);
  ASSERT_NE(craft, nullptr);
  auto* rb = craft->GetComponent<Rigidbody2D>();
  auto* circle = craft->GetComponent<CircleCollider2D>();
  ASSERT_NE(rb->body(), nullptr);
  EXPECT_FLOAT_EQ(rb->body()->GetMass(), 2);
  EXPECT_FLOAT_EQ(rb->drag(), 1.5f);
  EXPECT_FLOAT_EQ(rb->body()->GetLinearDamping(), 1.5f);
  EXPECT_FLOAT_EQ(rb->body()->GetAngularDamping(), 0.5f);
  EXPECT_FLOAT_EQ(rb->body()->GetGravityScale(), 0.25f);
  EXPECT_TRUE(rb->body()->IsFixedRotation());
  EXPECT_TRUE(rb->body()->IsBullet());
  EXPECT_NEAR(rb->position().x, 1, 1e-6);
  EXPECT_NEAR(rb->rotation(), 30, 1e-4) << "made at the instantiated pose";
  b2Fixture* f = circle->fixtures().at(0);
  EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.32f);
  EXPECT_FLOAT_EQ(f->GetDensity(), 2);
  EXPECT_FLOAT_EQ(f->GetFriction(), 0.1f);
  EXPECT_FLOAT_EQ(f->GetRestitution(), 0.5f);
  EXPECT_EQ(circle->physicsLayer(), Layers::NameToLayer("Ball"));
  auto* sensor = craft->transform().Find("Sensor")->gameObject().GetComponent<BoxCollider2D>();
  EXPECT_TRUE(sensor->isTrigger());
  EXPECT_EQ(sensor->attachedRigidbody(), rb);
  EXPECT_EQ(sensor->size(), Vector2(0.5f, 0.25f));
  EXPECT_FLOAT_EQ(sensor->angle(), 90);

  GameObject* lift = w->Instantiate("Lift", {0, 0, 0});
  ASSERT_NE(lift, nullptr);
  EXPECT_TRUE(lift->GetComponent<Rigidbody2D>()->isKinematic());
  EXPECT_EQ(lift->GetComponent<PolygonCollider2D>()->points().size(), 3u);

  Physics2D& physics = Physics2D::Of(*w);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layers::NameToLayer("Shot"), Layers::NameToLayer("Item")))
      << "the folder's physics.json";
}

TEST_F(PhysicsContent, BrokenFieldsAreReportedWithFileAndFieldAndBuildNothing) {
  struct Case {
    const char* name;
    const char* message;
  };
  for (const Case& c :
       {Case{"Sideways", "field \"bodyType\": expected \"Dynamic\", \"Kinematic\" or \"Static\""},
        Case{"Weightless", "field \"mass\": must be above 0"},
        Case{"Pointless", "field \"points\": expected a list"},
        Case{"Shrunk", "field \"size\": sides must be at least 0"}}) {
    Log::Capture log;
    size_t before = w->objectCount();
    EXPECT_EQ(w->Instantiate(c.name, {0, 0, 0}), nullptr) << c.name;
    EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.Contains(std::string(c.name) + ".json")) << c.name;
    EXPECT_EQ(w->objectCount(), before);
  }
  EXPECT_EQ(Physics2D::Of(*w).box2d().GetBodyCount(), 0) << "nothing half-built left in the physics";
}

TEST_F(PhysicsContent, ReplacingASceneTakesItsBodiesAlongWithTheirPendingContacts) {
  Physics2D& physics = Physics2D::Of(*w);
  for (int load = 0; load < 3; ++load) {
    w->LoadSceneNow("Range");
    EXPECT_EQ(physics.bodyCount(), 2u);
    w.Frames(2, kStep);  // the two crafts overlap: contacts begin
  }
  w->LoadSceneNow("Range");
  EXPECT_GT(physics.queuedContacts(), 0u) << "ends reported while the old scene went";
  w.Frames(1, kStep);  // delivered (and dropped) without touching what is gone
  EXPECT_EQ(physics.box2d().GetBodyCount(), 2);
}

TEST(PhysicsSettings, AnUnreadableSettingsFileIsReportedAndEverythingCollides) {
  Log::Capture log;
  TestWorld w(Fixture("physics/broken"));
  Physics2D& physics = Physics2D::Of(*w);
  EXPECT_TRUE(log.Contains("settings/physics.json")) << ::testing::PrintToString(log.lines());
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(9, 9));
}

}  // namespace
}  // namespace halvion::testing

// Contacts and triggers as the components hear them after each physics step.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/fixtures/physics/physics_scene.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// Each test builds a small Box2D scene, runs it in steps of 0.02 s and compares what
// ContactJournal components recorded with the exact lines expected. The journals of a test append
// to one shared list, so it shows the order of events across objects as well as their number,
// while a journal's own seen list keeps the full Collision2D records. Journals go on before the
// steps whose events they should catch. Other small components destroy or create objects from
// inside a hook, or override a single hook, to check who is called and when.
constexpr float kStep = 0.02f;

class PhysicsContacts : public ::testing::Test {
 protected:
  TestWorld w;
  // Initialised from *w, so it must stay declared after w.
  Physics2D& physics = Physics2D::Of(*w);
  std::vector<std::string> lines;
  void Steps(int n) { w.Frames(n, kStep); }
  ContactJournal* Listen(GameObject* o) { return o->AddComponent<ContactJournal>(lines); }
  // A line that was never heard gives lines.size(), which compares as later than every real entry.
  // Check with CountOf that both lines exist before comparing their positions.
  size_t IndexOf(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  }
  int CountOf(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

// The gap between the balls is 2 - 0.25 - 0.25 = 1.5 and they close at 4, so they meet after about
// 0.375 s, near step 19. The 60 steps cover 1.2 s, which leaves time for the bounce and the exit.
TEST_F(PhysicsContacts, HeadOnHitEntersOnceWithTheApproachSpeedThenExits) {
  Ball a = MakeBall(*w, "a", {-1, 0}, 0.25f);
  Ball b = MakeBall(*w, "b", {1, 0}, 0.25f);
  // Full bounce makes the balls part again; if they came to rest against each other, no exit would
  // follow.
  a.collider->SetBounciness(1);
  b.collider->SetBounciness(1);
  a.body->SetVelocity({2, 0});
  b.body->SetVelocity({-2, 0});
  ContactJournal* ja = Listen(a.object);
  ContactJournal* jb = Listen(b.object);
  Steps(60);

  ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
  // The listener's name stands before the dot and the other object's after the colon: the first
  // pattern with "enter" gives "a.enter:b".
  for (const char* who : {"a.%s:b", "b.%s:a"}) {
    char enter[32], exit[32];
    std::snprintf(enter, sizeof enter, who, "enter");
    std::snprintf(exit, sizeof exit, who, "exit");
    EXPECT_EQ(CountOf(enter), 1) << enter;
    EXPECT_EQ(CountOf(exit), 1) << exit;
    EXPECT_LT(IndexOf(enter), IndexOf(exit)) << "enter comes before exit";
  }
  EXPECT_LT(IndexOf("b.enter:a"), IndexOf("a.exit:b")) << "both enters come before either exit";
  EXPECT_GT(b.body->velocity().x, 0) << "they bounced apart";

  const Collision2D& hitA = ja->seen.at(0);
  EXPECT_EQ(hitA.gameObject.get(), b.object);
  EXPECT_EQ(hitA.collider.get(), b.collider);
  // In a hit, collider is the one that was met and otherCollider is the listener's own.
  EXPECT_EQ(hitA.otherCollider.get(), a.collider);
  EXPECT_EQ(hitA.rigidbody.get(), b.body);
  EXPECT_EQ(hitA.tag, "Untagged");
  // Captured as they met: the other's velocity minus this one's.
  EXPECT_FLOAT_EQ(hitA.relativeVelocity.x, -4);
  EXPECT_FLOAT_EQ(hitA.relativeVelocity.y, 0);
  // The same meeting from b's side: 2 - (-2) = 4. The bounce turns the velocities round, so a
  // value taken after it would have the opposite sign.
  EXPECT_FLOAT_EQ(jb->seen.at(0).relativeVelocity.x, 4);
  ASSERT_EQ(hitA.contactCount, 1);
  EXPECT_NEAR(hitA.contacts[0].point.y, 0, 1e-4);
  EXPECT_NEAR(hitA.contacts[0].point.x, 0, 0.1f);
  EXPECT_NEAR(hitA.contacts[0].normal.x, -1, 1e-4) << "from the other body toward this one";
  EXPECT_NEAR(jb->seen.at(0).contacts[0].normal.x, 1, 1e-4);
  EXPECT_EQ(ja->seen.at(1).contactCount, 0) << "an exit has no points";
}

// The ball overlaps the zone while its centre is within 0.5 + 0.25 = 0.75 of the origin. From x =
// -2 at speed 3 it enters after about 0.42 s and leaves after about 0.92 s, both inside the 1.2 s
// that are run.
TEST_F(PhysicsContacts, TriggerPassEntersOnceAndTakesItsVelocityFromTheBodies) {
  CircleCollider2D* zone = MakeStaticCircle(*w, "zone", {0, 0}, 0.5f);
  zone->SetIsTrigger(true);
  zone->gameObject().tag = "block";
  Ball ball = MakeBall(*w, "ball", {-2, 0}, 0.25f);
  ball.body->SetVelocity({3, 0});
  ContactJournal* jz = Listen(&zone->gameObject());
  ContactJournal* jb = Listen(ball.object);
  Steps(60);

  EXPECT_EQ(lines, (std::vector<std::string>{"zone.triggerEnter:ball", "ball.triggerEnter:zone",
                                             "zone.triggerExit:ball", "ball.triggerExit:zone"}))
      << ::testing::PrintToString(lines);
  EXPECT_FLOAT_EQ(ball.body->velocity().x, 3) << "a trigger does not stop anything";
  const Collision2D& seenByZone = jz->seen.at(0);
  // The ball's 3 minus the zone's 0; the ball's own record has 0 - 3 = -3. A zone without a
  // Rigidbody2D counts as standing still.
  EXPECT_FLOAT_EQ(seenByZone.relativeVelocity.x, 3);
  EXPECT_EQ(seenByZone.contactCount, 0) << "sensors have no manifold";
  EXPECT_EQ(seenByZone.rigidbody.get(), ball.body);
  const Collision2D& seenByBall = jb->seen.at(0);
  EXPECT_FLOAT_EQ(seenByBall.relativeVelocity.x, -3);
  EXPECT_EQ(seenByBall.rigidbody.get(), nullptr) << "the zone has no body of its own";
  EXPECT_EQ(seenByBall.tag, "block");
}

// The ball rests in the middle of the zone, so only the switch can end the overlap, and both sides
// must still be told.
TEST_F(PhysicsContacts, SwitchingAColliderOffEndsItsContactsForBothSides) {
  CircleCollider2D* zone = MakeStaticCircle(*w, "zone", {0, 0}, 2);
  zone->SetIsTrigger(true);
  Ball ball = MakeBall(*w, "ball", {0, 0}, 0.25f);
  Listen(&zone->gameObject());
  Listen(ball.object);
  Steps(5);
  ASSERT_EQ(lines.size(), 2u);
  zone->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(CountOf("zone.triggerExit:ball"), 1);
  EXPECT_EQ(CountOf("ball.triggerExit:zone"), 1);
  zone->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(CountOf("ball.triggerEnter:zone"), 2) << "back on, it is found again";
}

// Destroys the object it is on when touched; the components after it hear nothing.
// A collider refitted while it overlaps a ball: scaled (refit before the step) or given a new
// shape field. What it still covers is not met again; what it no longer covers is left once.
struct RefitCase {
  const char* name;
  bool zoneIsTrigger;
  bool refitBall;  // refit the ball (on its own body) instead of the zone (no body)
  float scale;     // new scale of the refitted object, or 0 to set its radius instead
  // Used only when scale is 0.
  float radius;
  int exits;  // seen by each side after the refit
};

class ColliderRefits : public PhysicsContacts, public ::testing::WithParamInterface<RefitCase> {};

// Records one enter on each side, refits one collider, then runs four more steps. The enter count
// must stay at 1, since a second one would mean the refit was taken for a new meeting.
TEST_P(ColliderRefits, KeepTheOverlapsTheyAlreadyHad) {
  const RefitCase& c = GetParam();
  CircleCollider2D* zone = MakeStaticCircle(*w, "zone", {0, 0}, 1);
  zone->SetIsTrigger(c.zoneIsTrigger);
  Ball ball = MakeBall(*w, "ball", {0.8f, 0}, 0.25f);
  ball.collider->SetIsTrigger(!c.zoneIsTrigger);  // one side is a trigger
  Listen(&zone->gameObject());
  Listen(ball.object);
  Steps(3);
  ASSERT_EQ(lines, (std::vector<std::string>{"zone.triggerEnter:ball", "ball.triggerEnter:zone"}));

  CircleCollider2D* refitted = c.refitBall ? ball.collider : zone;
  // The two ways take effect at different times: a new scale is picked up before the next step,
  // while SetRadius remakes the shape at once.
  if (c.scale > 0)
    refitted->transform().localScale = {c.scale, c.scale, 1};
  else
    refitted->SetRadius(c.radius);
  for (int i = 0; i < 4; ++i) {
    Steps(1);
    // These changes follow steps one and two, so steps two and three each meet another refit and
    // step four runs with the shape left alone. A zone scaled to 0.9 goes to 0.891 and then about
    // 0.882. Both sides shrink together because a circle takes its radius from the larger one.
    if (c.scale > 0 && i < 2) {
      // Refitted step after step, as a tweened beam is.
      Vector3& s = refitted->transform().localScale;
      s = {s.x * 0.99f, s.y * 0.99f, 1};
    }
  }
  EXPECT_EQ(CountOf("zone.triggerEnter:ball"), 1) << ::testing::PrintToString(lines);
  EXPECT_EQ(CountOf("ball.triggerEnter:zone"), 1);
  EXPECT_EQ(CountOf("zone.triggerExit:ball"), c.exits);
  EXPECT_EQ(CountOf("ball.triggerExit:zone"), c.exits);
}

INSTANTIATE_TEST_SUITE_P(StillOrNoLongerCovering, ColliderRefits,
                         ::testing::Values(RefitCase{"ZoneScaledUp", true, false, 1.5f, 0, 0},
                                           RefitCase{"ZoneScaledDownStillCovering", true, false, 0.9f, 0, 0},
                                           RefitCase{"ZoneShrunkOffTheBall", true, false, 0.3f, 0, 1},
                                           RefitCase{"ZoneRadiusStillCovering", true, false, 0, 0.7f, 0},
                                           RefitCase{"ZoneRadiusOffTheBall", true, false, 0, 0.2f, 1},
                                           RefitCase{"TriggerBallScaledOnItsBody", false, true, 2, 0, 0},
                                           RefitCase{"TriggerBallRadiusOnItsBody", false, true, 0, 0.1f, 0}),
                         [](const ::testing::TestParamInfo<RefitCase>& info) {
                           // The name becomes part of the gtest name, so it must be unique in the
                           // table and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// Unlike a change of shape, a change of the trigger flag restarts the contact, even though the
// circles still overlap and the pair is still a trigger pair. Only the zone has a journal, hence
// three lines.
TEST_F(PhysicsContacts, SwitchingTriggerKindEndsTheContactAndStartsANewOne) {
  CircleCollider2D* zone = MakeStaticCircle(*w, "zone", {0, 0}, 1);
  zone->SetIsTrigger(true);
  Ball ball = MakeBall(*w, "ball", {0.5f, 0}, 0.25f);
  ball.collider->SetIsTrigger(true);
  Listen(&zone->gameObject());
  Steps(3);
  zone->SetIsTrigger(false);  // still a trigger pair: the ball is one
  Steps(2);
  EXPECT_EQ(lines, (std::vector<std::string>{"zone.triggerEnter:ball", "zone.triggerExit:ball",
                                             "zone.triggerEnter:ball"}));
}

class SelfDestroyer : public Component {
 public:
  // Keeps a reference because the component dies with its object; the counter must outlive it.
  explicit SelfDestroyer(int& calls) : calls_(calls) {}
  void OnCollisionEnter2D(const Collision2D&) override {
    ++calls_;
    world().Destroy(&gameObject());
  }

 private:
  int& calls_;
};

TEST_F(PhysicsContacts, AnObjectDestroyedDuringDeliveryHearsNoMoreAndItsLaterEventsAreSkipped) {
  Ball victim = MakeBall(*w, "victim", {0, 0});
  int destroyerCalls = 0;
  victim.object->AddComponent<SelfDestroyer>(destroyerCalls);
  // Added after SelfDestroyer on purpose: it is the component that delivery has to pass over once
  // the object is marked for destruction.
  Listen(victim.object);
  Ball ball = MakeBall(*w, "ball", {-2, 0}, 0.25f);
  ball.body->SetVelocity({4, 0});
  Listen(ball.object);
  // Turns false once the object is gone, when the raw pointer in victim may no longer be used.
  Ref<GameObject> victimRef(victim.object);
  Steps(30);
  EXPECT_EQ(destroyerCalls, 1);
  EXPECT_FALSE(victimRef);
  EXPECT_EQ(lines, std::vector<std::string>{"ball.enter:victim"})
      << "the victim's journal came after its destroyer; the exit Box2D sent while the victim's "
         "body went has no collider left and is dropped";
  EXPECT_EQ(physics.bodyCount(), 1u);
}

// Destroys the other object and makes a new body, all from inside the contact hook.
class Smasher : public Component {
 public:
  bool otherStillThere = false;
  // Also tells the test that the hit has happened: its frame loop runs until this is set.
  Ref<Rigidbody2D> debris;
  void OnCollisionEnter2D(const Collision2D& c) override {
    world().Destroy(c.gameObject.get());
    otherStillThere = static_cast<bool>(c.gameObject);
    // Box2D allows no new bodies while it is stepping, so this works only because hooks run after
    // the step. At y = 10 the debris is clear of the other balls.
    Ball d = MakeBall(world(), "debris", {0, 10});
    d.body->SetVelocity({0, 1});
    debris = d.body;
  }
};

// The gap is 0.5 and the speed 10, so the hit comes after about 0.05 s, halfway through the first
// frame of 0.1 s. The remaining steps of that frame still run with the target waiting to be
// destroyed.
TEST_F(PhysicsContacts, HooksMayDestroyAndCreateBodiesAndDestructionWaitsForTheFrameEnd) {
  Ball smasher = MakeBall(*w, "smasher", {-1, 0}, 0.25f);
  auto* hook = smasher.object->AddComponent<Smasher>();
  smasher.body->SetVelocity({10, 0});
  Ball target = MakeBall(*w, "target", {0, 0}, 0.25f);
  Ref<GameObject> targetRef(target.object);
  // Several steps per frame: the hit lands in one of them, the destroy at the frame's end.
  for (int frame = 0; frame < 10 && !hook->debris; ++frame) w->Tick(0.1f);
  ASSERT_TRUE(hook->debris);
  EXPECT_TRUE(hook->otherStillThere) << "Destroy is deferred";
  EXPECT_FALSE(targetRef);
  float before = hook->debris->position().y;
  Steps(10);
  EXPECT_GT(hook->debris->position().y, before) << "the body made in the hook is simulated";
  EXPECT_EQ(physics.bodyCount(), 2u);
}

TEST_F(PhysicsContacts, OnlyActiveEnabledComponentsHearAndABodyHearsItsChildrensColliders) {
  Ball ship = MakeBall(*w, "ship", {0, 0});
  // With the ship's own circle off, whatever the ship hears must come from the colliders of its
  // children.
  ship.collider->SetEnabled(false);
  GameObject* wing = w->CreateGameObject("wing", &ship.object->transform());
  wing->transform().localPosition = {1, 0, 0};
  wing->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  Listen(wing);
  Listen(ship.object);
  // Shares the ship's name, so if it heard anything, a ship line would appear twice in the list.
  ContactJournal* muted = Listen(ship.object);
  muted->SetEnabled(false);
  CircleCollider2D* rock = MakeStaticCircle(*w, "rock", {1, 0}, 0.5f);
  ContactJournal* rockJournal = Listen(&rock->gameObject());
  rock->gameObject().SetActive(false);
  rock->gameObject().SetActive(true);  // the journal is active again along with the rock
  // A child with no one on it to hear: its body's object still hears its contacts.
  GameObject* tail = w->CreateGameObject("tail", &ship.object->transform());
  tail->transform().localPosition = {-1, 0, 0};
  tail->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  MakeStaticCircle(*w, "reef", {-1, 0}, 0.5f);
  Steps(1);
  // Several pairs begin in the same step and their order is not what is tested here, so a sorted
  // copy is compared.
  std::vector<std::string> sorted = lines;
  std::sort(sorted.begin(), sorted.end());
  // The rock names the wing, whose collider touched it, and not the ship that owns the body. The
  // tail and the reef carry no journal, so that contact shows only as the ship's line.
  EXPECT_EQ(sorted, (std::vector<std::string>{"rock.enter:wing", "ship.enter:reef", "ship.enter:rock",
                                              "wing.enter:rock"}));
  ASSERT_EQ(rockJournal->seen.size(), 1u);
  EXPECT_EQ(rockJournal->seen[0].rigidbody.get(), ship.body) << "the wing's body is the ship's";
}

// Contacts go only to components whose class has a contact hook; every class that has one hears
// it, however it came by it: its own, hidden as private, or from a base between it and Component.
class HearsEnter : public Component {
 public:
  // The hook uses this pointer without a check, so it must be set before the first step;
  // AddHearing does so right after adding the component.
  std::vector<std::string>* lines = nullptr;
  void OnCollisionEnter2D(const Collision2D& c) override { lines->push_back(name() + ".enter:" + c.name); }
};
class HearsExitPrivately : public Component {
 public:
  std::vector<std::string>* lines = nullptr;

 private:
  // Private here, so code outside cannot name it on this class, but a virtual call through the
  // base still reaches it.
  void OnCollisionExit2D(const Collision2D& c) override { lines->push_back(name() + ".exit:" + c.name); }
};
class HearsTriggerEnter : public Component {
 public:
  std::vector<std::string>* lines = nullptr;
  void OnTriggerEnter2D(const Collision2D& c) override {
    lines->push_back(name() + ".triggerEnter:" + c.name);
  }
};
class HearsTriggerExitPrivately : public Component {
 public:
  std::vector<std::string>* lines = nullptr;

 private:
  void OnTriggerExit2D(const Collision2D& c) override { lines->push_back(name() + ".triggerExit:" + c.name); }
};
// Declares no hook itself, so looking only at the class's own members would miss the one it
// inherits.
class HearsEnterFromBase : public HearsEnter {};
class HearsNothing : public Component {};

template <class T>
void AddHearing(GameObject* o, std::vector<std::string>& lines) {
  // Puts a component without any hook ahead of the listener, so delivery has to get past it.
  o->AddComponent<HearsNothing>();
  o->AddComponent<T>()->lines = &lines;
}

TEST_F(PhysicsContacts, EveryClassWithAContactHookHearsItHoweverItCameByIt) {
  struct Case {
    const char* name;
    // A plain function pointer lets one table hold AddHearing for different component types.
    void (*add)(GameObject*, std::vector<std::string>&);
    bool trigger;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"own collision enter", AddHearing<HearsEnter>, false, {"a.enter:b"}},
      {"private collision exit", AddHearing<HearsExitPrivately>, false, {"a.exit:b"}},
      {"collision enter from a base", AddHearing<HearsEnterFromBase>, false, {"a.enter:b"}},
      {"own trigger enter", AddHearing<HearsTriggerEnter>, true, {"a.triggerEnter:b"}},
      {"private trigger exit", AddHearing<HearsTriggerExitPrivately>, true, {"a.triggerExit:b"}},
  };
  // A new world for each case keeps objects and contacts of earlier cases out of the result.
  for (const Case& c : cases) {
    TestWorld world;
    Physics2D::Of(*world);
    std::vector<std::string> heard;
    Ball a = MakeBall(*world, "a", {-1, 0}, 0.25f);
    Ball b = MakeBall(*world, "b", {1, 0}, 0.25f);
    a.collider->SetBounciness(1);
    b.collider->SetBounciness(1);
    // One trigger is enough to make the pair a trigger pair. The balls then pass through each
    // other instead of bouncing, and either way they part within the 60 steps, so exits are heard
    // too.
    b.collider->SetIsTrigger(c.trigger);
    a.body->SetVelocity({3, 0});
    b.body->SetVelocity({-3, 0});
    c.add(a.object, heard);
    world.Frames(60, kStep);
    // Both an enter and an exit take place in each case, but the listener has one hook and so must
    // record exactly one line.
    EXPECT_EQ(heard, c.heard) << c.name;
  }
}

}  // namespace
}  // namespace halvion::testing

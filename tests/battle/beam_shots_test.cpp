// The shots that stay with their unit or strike at once, in a running world with real physics
// steps: the chain, the ray and its segments, the beam, the blade and the slash, the barrier;
// and the stances that counter shots, through real shots of the game's templates.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "battle/shots/barrier.h"
#include "battle/shots/dengeki.h"
#include "battle/shots/ken.h"
#include "battle/shots/laser.h"
#include "battle/shots/ray_bullet.h"
#include "battle/shots/ray_shot.h"
#include "battle/shots/slash.h"
#include "platform/physics/box_collider2d.h"
#include "platform/random.h"
#include "platform/tween/easing.h"
#include "state/class_tool_vectors.h"
#include "tests/battle/weapon_world.h"
#include "tests/fixtures/physics/physics_scene.h"

namespace halvion::testing {
namespace {

class BeamShots : public WeaponWorld {
 protected:
  // A copy of a shot template fired by `parent` (its side) at `at` toward `heading`.
  template <class T = commonShot>
  T* Fire(const std::string& name, baseUnit* parent, Vector2 at, float heading) {
    GameObject* o = world->Instantiate(name, {at.x, at.y, 0}, heading);
    EXPECT_TRUE(o) << name;
    if (!o) return nullptr;
    auto* s = o->GetComponent<T>();
    EXPECT_TRUE(s) << name << " carries the behaviour";
    if (!s) return nullptr;
    s->parent = parent;
    s->type = parent ? parent->Type : 0;
    s->acc = ClassTool::AddArrow(heading, s->speed);
    return s;
  }
  int Named(const std::string& name) {
    int n = 0;
    for (GameObject* o : world->AllObjects())
      if (o->name == name && !o->destroyRequested()) ++n;
    return n;
  }
  static float Struck(const ball* u) { return 1000 - u->life; }
};

// ---- the chain

TEST_F(BeamShots, ChainStrikesEachUnitOnceAndStopsAtItsReach) {
  ball* shooter = Unit(0, {0, -1.2f});
  ball* friendUnit = Unit(0, {-1, 0});
  ball* first = Unit(1, {1.5f, 0});      // 1.5 from the muzzle
  ball* second = Unit(1, {3.5f, 0});     // 2.0 on from the first
  ball* tooFar = Unit(1, {6.0f, 0});     // exactly 2.5 on from the second
  ball* offChain = Unit(1, {0, -3.8f});  // near the shooter but not the muzzle or any link
  auto* chain = Fire<dengeki>("shot_chain", shooter, {0, 0}, -90);
  ASSERT_TRUE(chain);
  world.Frames(1);
  EXPECT_FLOAT_EQ(Struck(first), 40 - 1) << "the first link strikes at once";
  EXPECT_FLOAT_EQ(Struck(second), 0) << "the next link waits 0.2 s";
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(Struck(second), 39);
  Seconds(1);
  // The second's nearest neighbour is the first, already struck: the chain never goes back.
  EXPECT_FLOAT_EQ(Struck(first), 39) << "each unit once";
  EXPECT_FLOAT_EQ(Struck(tooFar), 0) << "2.5 away is out of reach";
  EXPECT_FLOAT_EQ(Struck(offChain), 0);
  EXPECT_FLOAT_EQ(Struck(friendUnit), 0) << "a player's chain strikes enemies only";
  EXPECT_FLOAT_EQ(Struck(shooter), 0);
  ASSERT_EQ(chain->Struck().size(), 2u);
  EXPECT_EQ(chain->Struck()[0].get(), first);
  EXPECT_EQ(chain->Struck()[1].get(), second);
  nlohmann::json dump;
  chain->DumpState(dump);
  EXPECT_EQ(dump["struck"], nlohmann::json::parse("[2, 3]")) << "by their places in the roster";
  EXPECT_EQ(dump["chainEnded"], true);
}

TEST_F(BeamShots, ChainOfTheEnemyStrikesThePlayersSideAndAtMostTenUnits) {
  ball* shooter = Unit(1, {0, 0});
  std::vector<ball*> line;
  for (int i = 0; i < 12; ++i) line.push_back(Unit(0, {1.0f + i, 0}));
  ball* enemyFriend = Unit(1, {0.5f, 1});
  Fire<dengeki>("shot_chain", shooter, {0.3f, 0}, -90);
  Seconds(3);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Struck(line[i]) > 0, i < 10) << "unit " << i;
  EXPECT_FLOAT_EQ(Struck(enemyFriend), 0);
}

// ---- the ray

class Rays : public BeamShots {
 protected:
  RayShot* Ray(baseUnit* shooter, Vector2 at, float heading) {
    auto* r = Fire<RayShot>("shot_ray", shooter, at, heading);
    r->bure = 0;            // a straight ray, so the struck point is known
    r->hitDestroy = false;  // kept after its hit, to be looked at
    return r;
  }
};

TEST_F(Rays, SegmentsStopAtTheFirstColliderStruck) {
  ball* shooter = Unit(0, {-0.2f, 0});  // the muzzle lies inside the shooter: it does not stop the ray
  ball* target = Unit(1, {2, 0});
  ball* behind = Unit(1, {3, 0});
  RayShot* ray = Ray(shooter, {0, 0}, -90);
  Ref<RayShot> alive = ray;
  world.Frames(1);
  // Segments of 0.26 along +x; the target's edge is at 1.7, inside the seventh.
  ASSERT_EQ(ray->Segments().size(), 7u);
  EXPECT_NEAR(ray->Segments().back().x, 7 * 0.26f, 1e-4);
  ASSERT_TRUE(ray->StruckAt());
  EXPECT_NEAR(ray->StruckAt()->x, 1.7f, 1e-3);
  EXPECT_NEAR(ray->transform().position().x, 1.7f, 1e-3) << "the damaging body goes to the struck point";
  EXPECT_EQ(Named("Sprite"), 7) << "one picture per segment";
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(Struck(target), 40 - 1);
  EXPECT_FLOAT_EQ(Struck(behind), 0);
  EXPECT_FLOAT_EQ(Struck(shooter), 0);
  Seconds(1);
  EXPECT_EQ(Named("Sprite"), 0) << "the segments fade out and go";
  EXPECT_FALSE(alive);
}

TEST_F(Rays, ARayThatMeetsNothingDrawsItsWholeLengthAndAWallStopsIt) {
  Random::InitState(11);
  ball* shooter = Unit(0, {0, 0});
  RayShot* free = Ray(shooter, {0, 0.4f}, 0);
  world.Frames(1);
  EXPECT_GE(free->Segments().size(), 15u);
  EXPECT_LE(free->Segments().size(), 19u);
  EXPECT_FALSE(free->StruckAt());
  EXPECT_NEAR(free->transform().position().y, 0.4f, 1e-4) << "nothing struck: the body stays";
  nlohmann::json dump;
  free->DumpState(dump);
  EXPECT_EQ(dump["segments"].size(), free->Segments().size());
  EXPECT_TRUE(dump["struckAt"].is_null());

  GameObject* wall = world->CreateGameObject("block2");
  wall->tag = "block";
  wall->SetLayer(10);  // Block
  wall->transform().localPosition = {0, -1.5f, 0};
  wall->AddComponent<BoxCollider2D>()->SetSize({3, 0.4f});
  world.Frames(1);
  RayShot* down = Ray(shooter, {0, -0.4f}, 180);
  world.Frames(1);
  ASSERT_TRUE(down->StruckAt());
  EXPECT_NEAR(down->StruckAt()->y, -1.3f, 1e-3);
  EXPECT_EQ(down->Segments().size(), 4u);
}

// ---- the beam

struct BeamCase {
  int anm;
  float after;  // seconds
  bool alive;   // the beam is still there
  float scaleX, scaleY;
};

// The value of a one-way easeInOutBounce tween from 1 to `to` after `t` of `time` seconds.
float Bounced(float to, float t, float time) {
  return Easing::Ease(EaseType::easeInOutBounce, 1, to, std::min(1.0f, t / time));
}
// The beam's tween has run for one frame more than the case's seconds when they are checked.
constexpr float kFrame = 1 / 30.0f;

class Beams : public BeamShots, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(Beams, VanishByStyleAndFollowTheirUnit) {
  const BeamCase& c = GetParam();
  ball* shooter = Unit(0, {0, 0}, 30);
  auto* beam = Fire<laser>("shot_laser", shooter, {0.2f, 0.3f}, 30);
  beam->anm = c.anm;
  beam->lostTime = 3;
  Ref<laser> alive = beam;
  world.Frames(1);
  // The unit moves and turns: the beam stays on it.
  shooter->transform().SetPosition({1, -2, 0});
  shooter->transform().SetRotation(-60);
  world.Frames(1);
  ASSERT_TRUE(alive);
  EXPECT_NEAR(beam->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(beam->transform().position().y, -2, 1e-4);
  EXPECT_NEAR(beam->transform().rotation(), -60, 1e-3);
  Seconds(c.after);
  EXPECT_EQ(static_cast<bool>(alive), c.alive);
  if (!alive) return;
  EXPECT_NEAR(beam->transform().localScale.x, c.scaleX, 0.03f);
  EXPECT_NEAR(beam->transform().localScale.y, c.scaleY, 0.03f);
  Seconds(3);
  EXPECT_FALSE(alive) << "its life time ends even a looping beam";
}

INSTANTIATE_TEST_SUITE_P(
    ByAnm, Beams,
    ::testing::Values(BeamCase{0, 0.4f, true, 1, Bounced(0, 0.4f + kFrame, 0.6f)},  // length
                      BeamCase{0, 0.7f, false, 0, 0},                               // gone after 0.6 s
                      BeamCase{1, 0.1f, true, Bounced(0, 0.1f + kFrame, 0.2f), 1},  // width
                      BeamCase{1, 0.3f, false, 0, 0},                               // gone after 0.2 s
                      BeamCase{2, 1.2f, true, 0, 1},     // ping-pong: thin at 1.2 s
                      BeamCase{2, 2.4f, true, 1, 1},     // and whole again
                      BeamCase{3, 0.5f, true, 0.8f, 1},  // 0.8 wide at 0.5 s
                      BeamCase{7, 1.0f, true, 1, 1}));   // no tween

TEST_F(BeamShots, BeamStrikesWhatItCovers) {
  ball* shooter = Unit(0, {0, 0});
  ball* ahead = Unit(1, {0, 1.8f}, 180);  // facing the beam: no blow from behind
  ball* aside = Unit(1, {1.5f, 1}, 180);
  Fire<laser>("shot_laser", shooter, {0, 0.3f}, 0);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(Struck(ahead), 50 - 1) << "once, while the beam shrinks over it";
  EXPECT_FLOAT_EQ(Struck(aside), 0);
}

TEST_F(BeamShots, AShrinkingBeamIsMetOnceByWhatItCovers) {
  // The beam is refitted every frame while it shrinks; the unit under it never left it.
  ball* shooter = Unit(0, {0, 0});
  ball* ahead = Unit(1, {0, 1.8f}, 180);
  std::vector<std::string> heard;
  ahead->gameObject().AddComponent<ContactJournal>(heard);
  Fire<laser>("shot_laser", shooter, {0, 0.3f}, 0);
  Seconds(0.4f);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), ahead->name() + ".triggerEnter:shot_laser"), 1)
      << ::testing::PrintToString(heard);
}

// ---- blade and slash

struct DragCase {
  const char* shot;
  float heading;
};

class Drags : public BeamShots, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drags, PullTheUnitAlongItsHeading) {
  const DragCase& c = GetParam();
  ball* unit = Unit(0, {0, 0}, c.heading);
  unit->GetComponent<Rigidbody2D>()->SetDrag(0);
  Vector2 start = unit->transform().position().xy();
  Fire(c.shot, unit, ClassTool::AddArrow(c.heading, 0.3f), c.heading);
  world.Frames(6);
  Vector2 moved = unit->transform().position().xy() - start;
  Vector2 forward = ClassTool::AddArrow(c.heading, 1);
  float along = moved.x * forward.x + moved.y * forward.y;
  float across = moved.x * forward.y - moved.y * forward.x;
  EXPECT_GT(along, 1e-4f) << "forward";
  EXPECT_NEAR(across, 0, 1e-5f) << "and nowhere else";
  // One drag only: the speed stays what the first frame gave.
  Vector2 v1 = unit->GetComponent<Rigidbody2D>()->velocity();
  world.Frames(6);
  Vector2 v2 = unit->GetComponent<Rigidbody2D>()->velocity();
  EXPECT_NEAR(v2.magnitude(), v1.magnitude(), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(BladeAndSlash, Drags,
                         ::testing::Values(DragCase{"shot_blade", 0}, DragCase{"shot_blade", 90},
                                           DragCase{"shot_slash", 0}, DragCase{"shot_slash", -135}));

TEST_F(BeamShots, BladeRidesOnItsUnitSpinningAndStrikes) {
  ball* unit = Unit(0, {0, 0});
  ball* enemy = Unit(1, {0.9f, 0});
  auto* blade = Fire<Ken>("shot_blade", unit, {0, 0.3f}, 0);
  world.Frames(1);
  unit->transform().SetPosition({0.2f, 0.1f, 0});
  world.Frames(3);
  EXPECT_NEAR(blade->transform().position().x, unit->transform().position().x, 1e-4);
  EXPECT_NEAR(blade->transform().position().y, unit->transform().position().y, 1e-4);
  EXPECT_NEAR(blade->r, 4 * 1000 / 30.0f, 1) << "1000 degrees a second";
  Seconds(0.3f);
  // Once (tripled when the spinning blade's blow comes from behind the enemy).
  EXPECT_TRUE(Struck(enemy) == 44 || Struck(enemy) == 3 * 44) << Struck(enemy);
  EXPECT_TRUE(blade->alive()) << "the blade survives its hits";
}

// ---- the barrier

TEST_F(BeamShots, BarrierAbsorbsEveryHitWhileItLives) {
  ball* unit = Unit(0, {0, 0});
  ball* enemy = Unit(1, {0, 3});
  unit->barrier = 1;  // a shield of its own
  auto* b = Fire<Barrier>("shot_barrier", unit, {0, 0.3f}, 0);
  b->lostTime = 2;
  Ref<Barrier> alive = b;
  for (int i = 0; i < 6; ++i) {
    Fire("shot_basic", enemy, {0, 1}, 180);
    Seconds(0.2f);
    EXPECT_EQ(unit->barrier, Barrier::kShield) << "kept up every frame";
  }
  EXPECT_FLOAT_EQ(Struck(unit), 0) << "six hits, all absorbed";
  nlohmann::json dump;
  b->DumpState(dump);
  EXPECT_EQ(dump["barrier"], 4);
  Seconds(1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(unit->barrier, 1) << "the shield leaves with the barrier";
  Fire("shot_basic", enemy, unit->transform().position().xy() + Vector2{0, 1}, 180);
  Fire("shot_basic", enemy, unit->transform().position().xy() + Vector2{0.1f, 1.6f}, 180);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(Struck(unit), 29) << "its own shield takes one, the other lands";
}

TEST_F(BeamShots, ClearingBarrierWipesEveryOtherShotOfBothSides) {
  ball* unit = Unit(1, {0, 0});
  ball* player = Unit(0, {0, -4});
  std::vector<Ref<commonShot>> others{
      Fire("shot_basic", player, {0, -3}, 0), Fire("shot_missile", player, {1, -3}, 0),
      Fire("shot_basic", unit, {0, 0.5f}, 180), Fire("shot_laser", unit, {0, 0}, 0)};
  world.Frames(1);
  Ref<commonShot> plain = Fire<Barrier>("shot_barrier", unit, {0, 0.3f}, 0);
  world.Frames(2);
  for (const Ref<commonShot>& s : others) EXPECT_TRUE(s) << "a barrier without the wipe clears nothing";
  Ref<Barrier> wipe = Fire<Barrier>("shot_barrier_wipe", unit, {0, 0.3f}, 0);
  world.Frames(2);
  for (size_t i = 0; i < others.size(); ++i) EXPECT_FALSE(others[i]) << "shot " << i;
  EXPECT_FALSE(plain);
  EXPECT_TRUE(wipe) << "not itself";
}

// ---- fired from a craft's weapon slot, as the enemies of stages 1 to 3 fire them

struct SlotCase {
  const char* shot;
  float targetAt;  // how far ahead the target sits
  bool (*made)(World&);
};

template <class T>
bool Made(World& w) {
  return !w.FindObjectsOfType<T>().empty();
}

class FromTheSlot : public BeamShots, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(FromTheSlot, TheShotFliesItsBehaviourAndStrikes) {
  const SlotCase& c = GetParam();
  Random::InitState(3);
  ball* u = Unit(0, {0, 0});
  ball* target = Unit(1, {0, c.targetAt}, 180, 0.45f);  // facing the shooter
  u->Ap = 1000;
  u->prBullet = {c.shot};
  u->prWaza = 0;
  u->prWeapon.interval = -0.1f;
  ASSERT_EQ(u->PrWazaAction(), 1);
  EXPECT_TRUE(c.made(*world)) << "the template carries its behaviour";
  Seconds(1);
  EXPECT_LT(target->life, 1000) << "and it strikes the enemy ahead";
  EXPECT_FLOAT_EQ(u->life, 1000) << "never its own craft";
}

INSTANTIATE_TEST_SUITE_P(Templates, FromTheSlot,
                         ::testing::Values(SlotCase{"shot_chain", 1.8f, Made<dengeki>},
                                           SlotCase{"shot_ray", 1.5f, Made<RayShot>},
                                           SlotCase{"shot_laser", 1.8f, Made<laser>},
                                           SlotCase{"shot_blade", 1.0f, Made<Ken>},
                                           SlotCase{"shot_slash", 0.9f, Made<slash>}));

TEST_F(BeamShots, TheBarrierFromTheSlotShieldsItsCraft) {
  ball* u = Unit(1, {0, 0});
  u->Ap = 1000;
  u->subBullet = {"shot_barrier"};
  u->subWaza = 0;
  u->subWeapon.interval = -0.1f;
  ASSERT_EQ(u->SubWazaAction(), 1);
  world.Frames(2);
  EXPECT_EQ(u->barrier, Barrier::kShield);
  EXPECT_NEAR(world->FindObjectsOfType<Barrier>().at(0)->transform().position().y, 0, 1e-3) << "on its craft";
}

// ---- stances that counter shots, through the game's shot templates

class Stances : public BeamShots {
 protected:
  void SetUp() override {
    BeamShots::SetUp();
    WithResources();
    enemy = Unit(1, {0, 4});
    unit = Unit(0, {0, 0});  // facing +y, toward the shots
    unit->bougyoRitu = 200;
    unit->kaihiRitu = 30;
  }
  // One shot of `name` from in front of the unit; returns the life it cost.
  float Take(const std::string& name) {
    unit->life = 1000;  // a fresh unit for every shot
    float before = unit->life;
    Vector2 at = unit->transform().position().xy();
    unit->GetComponent<Rigidbody2D>()->SetVelocity({});
    Fire(name, enemy, at + Vector2{0, 0.8f}, 180);
    Seconds(0.4f);
    return before - unit->life;
  }
  ball* enemy = nullptr;
  ball* unit = nullptr;
};

TEST_F(Stances, GuardMeetsBulletsAndEvasionMissiles) {
  struct Case {
    const char* shot;
    DefAction stance;
    float taken;
  };
  // Bullets (30, 29 after armour) and missiles (45, 44).
  for (const Case& c : {Case{"shot_basic", DefAction::Guard, 29 * 100 / 200},  //
                        Case{"shot_basic", DefAction::Kaihi, 29},              // the wrong stance
                        Case{"shot_missile", DefAction::Guard, 44}}) {
    unit->defAction = c.stance;
    EXPECT_FLOAT_EQ(Take(c.shot), c.taken) << c.shot;
  }
}

TEST_F(Stances, EvadedMissilesMissAtTheEvasionOdds) {
  Random::InitState(5);
  unit->defAction = DefAction::Kaihi;
  int evaded = 0, hit = 0;
  const int kMissiles = 60;
  for (int i = 0; i < kMissiles; ++i) {
    float taken = Take("shot_missile");
    if (taken == 0) ++evaded;
    if (taken == 44) ++hit;
  }
  EXPECT_EQ(evaded + hit, kMissiles) << "each missile either misses or lands whole";
  // 31 chances in 100: 18.6 expected of 60.
  EXPECT_GE(evaded, 10);
  EXPECT_LE(evaded, 28);
  // A bullet meets no evasion.
  EXPECT_FLOAT_EQ(Take("shot_basic"), 29);
}

TEST(StanceContent, EveryGuardOfTheAircraftAndStrongEnemiesIsWorthTaking) {
  // A guarded hit costs at most half of an unguarded one: a rating of 200 or more.
  for (const char* name : {"plBall00", "plBall01", "ene_fortress", "ene_boss"}) {
    std::ifstream in(std::string(HALVION_SOURCE_DIR) + "/content/templates/units/" + name + ".json");
    ASSERT_TRUE(in) << name;
    nlohmann::json t = nlohmann::json::parse(in);
    float rating = 30;  // the unit's default
    for (const nlohmann::json& c : t["components"])
      if (c.value("type", "") == "ball") rating = c.value("bougyoRitu", rating);
    EXPECT_GE(rating, 200) << name;
  }
}

}  // namespace
}  // namespace halvion::testing

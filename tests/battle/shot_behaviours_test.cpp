// The moving shot behaviours in a running world (real physics steps and frames): where each
// one goes and what it leaves behind, and the lock-on markers of the multi lock-on.
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "battle/shots/claster.h"
#include "battle/shots/hakugeki.h"
#include "battle/shots/lockon.h"
#include "battle/shots/mega.h"
#include "battle/shots/missile.h"
#include "battle/shots/ring.h"
#include "battle/shots/shot.h"
#include "battle/shots/shot_dump.h"
#include "battle/shots/wait_effect.h"
#include "battle/units/amy.h"
#include "platform/physics/rigidbody2d.h"
#include "state/class_tool_vectors.h"
#include "state/common_data.h"
#include "tests/battle/weapon_world.h"

namespace halvion::testing {
namespace {

float Gap(float a, float b) { return std::fabs(ClassTool::Sabun360(a, b)); }

// A unit that is not a craft: it can pose as a boss part and records the army shots it gets.
class StandIn : public baseUnit {
 public:
  bool part = false;
  int turnedOver = 0, repaired = 0;
  bool IsPart() const override { return part; }
  void TurningOver(Amy*) override { ++turnedOver; }
  void Recovery(Amy*) override { ++repaired; }
};

class Behaviours : public WeaponWorld {
 protected:
  // A copy of a shot template fired by `parent` (side from the parent) from `at` toward `heading`.
  template <class T = commonShot>
  T* Fire(const std::string& name, Vector2 at, float heading, baseUnit* parent, int type = -1) {
    GameObject* o = world->Instantiate(name, {at.x, at.y, 0}, heading);
    auto* s = o->GetComponent<T>();
    EXPECT_NE(s, nullptr) << name;
    if (!s) return nullptr;
    s->type = type >= 0 ? type : (parent ? parent->Type : 0);
    s->parent = parent;
    s->acc = ClassTool::AddArrow(heading, s->speed);
    return s;
  }
  StandIn* Stand(int type, Vector2 at) {
    GameObject* o = world->CreateGameObject("standIn");
    o->tag = type == 0 ? "plBall" : "eneBall";
    o->transform().localPosition = {at.x, at.y, 0};
    auto* u = o->AddComponent<StandIn>();
    u->Type = type;
    director->allBalls.push_back(u);
    world.Frames(1);
    return u;
  }
  int Named(const std::string& prefix) {
    int n = 0;
    for (GameObject* o : world->AllObjects())
      if (o->name.rfind(prefix, 0) == 0 && o->activeInHierarchy()) ++n;
    return n;
  }
  static Vector2 At(const Component& c) { return c.transform().position().xy(); }
};

// ---- guided missiles

TEST_F(Behaviours, AMissileWithoutALockOnFliesStraight) {
  ball* player = Unit(0, {0, 0});
  ball* enemy = Unit(1, {-3, 2});
  player->tgtBall = enemy;  // a target, but no lock-on
  auto* m = Fire<Missile>("shot_homing", {0, 0.45f}, 0, player);
  Ref<Missile> shot = m;
  Seconds(0.6f);
  ASSERT_TRUE(shot);
  EXPECT_NEAR(At(*m).x, 0, 1e-3);
  EXPECT_GT(At(*m).y, 1.2f) << "pushed along its heading every step";
  EXPECT_LT(Gap(m->transform().rotation(), 0), 0.01f);
}

TEST_F(Behaviours, AMissileTurnsAtMostItsLimitPerStepAndReachesAStillTarget) {
  ball* player = Unit(0, {0, 0});
  ball* enemy = Unit(1, {-3, 0.5f});
  enemy->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);  // a still target
  enemy->lookFlag = true;  // in sight, near the point ahead: the craft locks on to it
  auto* m = Fire<Missile>("shot_homing", {0, 0.45f}, 0, player);
  Ref<Missile> shot = m;
  world.Frames(1);
  float before = m->rot, turned = 0;
  for (int f = 0; f < 60 && shot; ++f) {
    world.Frames(1);
    if (!shot) break;
    float step = Gap(m->rot, before);
    EXPECT_LE(step, m->homing + 1e-3f) << "one steering step per frame at most, frame " << f;
    turned += step;
    before = m->rot;
  }
  EXPECT_GT(turned, 60) << "it swung round toward the target";
  EXPECT_FALSE(shot) << "and struck it";
  EXPECT_LT(enemy->life, 1000);
}

TEST_F(Behaviours, MultiLockOnMissilesLeaveBackwardsAndHomeOnTheirOwnTargets) {
  ball* player = Unit(0, {0, 0});
  ball* a = Unit(1, {-2.5f, 3});
  ball* b = Unit(1, {2.5f, 3});
  for (ball* e : {a, b}) {
    e->lookFlag = true;
    e->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  }
  player->CommonWazaAction(13, {"shot_mmissile"});
  ASSERT_EQ(ShotCount(), 2u);
  for (commonShot* s : Shots()) EXPECT_GT(Gap(s->transform().rotation(), 0), 120) << "they leave backwards";
  Seconds(4);
  EXPECT_LT(a->life, 1000);
  EXPECT_LT(b->life, 1000);
}

// The missiles' shared step, one physics step per frame: a smoke puff every `every` steps
// (riding on the mega missile, left behind by the others) and the picture flipped every step.
struct SmokeCase {
  const char* shot;
  int every;
  bool attached;
  bool flickers;
};

class MissileSmoke : public Behaviours, public ::testing::WithParamInterface<SmokeCase> {};

TEST_P(MissileSmoke, PuffsAtItsOwnPaceAndFlickersAsItShould) {
  const SmokeCase& c = GetParam();
  ball* player = Unit(0, {0, 0});
  auto* m = Fire<PushedShot>(c.shot, {0, 0.45f}, 0, player);
  ASSERT_NE(m, nullptr);
  m->smookPrefab = {"Fire_04"};
  m->lostTime = 10;
  Ref<PushedShot> shot = m;
  float scaleX = m->transform().localScale.x;
  world.Frames(25, 0.02f);
  ASSERT_TRUE(shot);
  ASSERT_GE(shot->count, 20);
  std::vector<GameObject*> puffs;
  for (GameObject* o : world->AllObjects())
    if (o->name.rfind("Fire_04", 0) == 0) puffs.push_back(o);
  EXPECT_EQ(static_cast<int>(puffs.size()), (shot->count + c.every - 1) / c.every)
      << "after " << shot->count << " steps";
  for (GameObject* p : puffs) EXPECT_EQ(p->transform().parent() == &shot->transform(), c.attached);
  bool flipped = shot->count % 2 == 1;
  EXPECT_FLOAT_EQ(shot->transform().localScale.x, c.flickers && flipped ? -scaleX : scaleX);
}

INSTANTIATE_TEST_SUITE_P(EachMissile, MissileSmoke,
                         ::testing::Values(SmokeCase{"shot_homing", 2, false, true},
                                           SmokeCase{"shot_mmissile", 2, false, true},
                                           SmokeCase{"shot_mega", Mega::kSmokeEvery, true, false}),
                         [](const ::testing::TestParamInfo<SmokeCase>& info) {
                           std::string n = info.param.shot;
                           return n.substr(n.find('_') + 1);
                         });

TEST_F(Behaviours, TheMegaMissileTurnsTowardTheCraftsLockOn) {
  ball* player = Unit(0, {0, 0});
  ball* enemy = Unit(1, {3, 3});
  Ref<commonShot> plain = Fire("shot_mega", {0, 0.45f}, 0, player);  // the enemy out of sight
  Seconds(0.5f);
  ASSERT_TRUE(plain);
  EXPECT_LT(Gap(plain->transform().rotation(), 0), 0.5f) << "straight without a lock-on";
  world->Destroy(&plain->gameObject());
  enemy->lookFlag = true;
  Ref<commonShot> guided = Fire("shot_mega", {0, 0.45f}, 0, player);
  Seconds(0.5f);
  ASSERT_TRUE(guided);
  float h = guided->transform().rotation();
  EXPECT_LT(ClassTool::Sabun360(0, h), -10) << "turned clockwise, toward the target at its right";
}

// ---- the boomerang

TEST_F(Behaviours, APlayersRingComesBackAndAnEnemysNeverExceedsItsSpeed) {
  ball* player = Unit(0, {0, 0});
  auto* r = Fire<ring>("shot_ring", {0, 0.45f}, 0, player);
  Ref<ring> mine = r;
  float farthest = 0, closestAfter = 100;
  for (int f = 0; f < 24; ++f) {
    world.Frames(1);
    ASSERT_TRUE(mine);
    float d = At(*r).magnitude();
    if (d > farthest) {
      farthest = d;
      closestAfter = 100;
    }
    closestAfter = std::min(closestAfter, d);
  }
  EXPECT_GT(farthest, 1) << "thrown out";
  EXPECT_LT(closestAfter, 0.4f) << "and back at the thrower";
  EXPECT_GT(r->count, 0.6f) << "its age counts in seconds";

  ball* enemy = Unit(1, {5, 0});
  ball* target = Unit(0, {5, 5});
  enemy->tgtBall = target;
  auto* e = Fire<ring>("shot_ring", {5, -0.45f}, 180, enemy);
  Ref<ring> theirs = e;
  float top = 0;
  for (int f = 0; f < 75 && theirs; ++f) {
    world.Frames(1);
    if (theirs) top = std::max(top, e->GetComponent<Rigidbody2D>()->velocity().magnitude());
  }
  EXPECT_LE(top, ring::kMaxEnemySpeed + 1e-3f);
  EXPECT_LT(target->life, 1000) << "it homes on the thrower's target";
}

// ---- the self-propelled bullet

TEST_F(Behaviours, HakugekiPatternsMoveAsTheyShould) {
  struct Case {
    int pattern;
    float seconds;
    // Distance from the start along the heading and sideways after `seconds`.
    float along, side, tolerance;
  };
  // speed 200, a = frame time / 50: 4 units per second of straight flight.
  const Case cases[] = {
      {0, 1, 4, 0, 0.05f},      // straight
      {9, 1, 4, 0, 0.05f},      // above 7 flies as 0
      {1, 1, 2, 0, 0.1f},       // count x 4 / s: integral of 4t over 1 s
      {1, 2, 8, 0, 0.2f},       // accelerating: four times as far in twice the time
      {3, 3, 9, 0, 0.2f},       // 4 x 0.5 x (3t - t^2 / 2) at 3 s: the farthest point
      {3, 6, 0, 0, 0.35f},      // back at its start 3 s later
      {4, 1.5f, 5.8f, 1, 0.2f}  // weaving: sideways up to 20 degrees
  };
  ball* player = Unit(0, {0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern << " after " << c.seconds << " s");
    auto* h = Fire<hakugeki>("shot_hakugeki_0", {0, 0}, 90, player);  // flying toward -x
    h->pattern = c.pattern;
    h->lostTime = 10;
    Ref<hakugeki> shot = h;
    Seconds(c.seconds);
    ASSERT_TRUE(shot);
    Vector2 p = At(*h);
    EXPECT_NEAR(-p.x, c.along, c.tolerance);
    if (c.side == 0)
      EXPECT_NEAR(p.y, 0, c.tolerance);
    else
      EXPECT_GT(std::fabs(p.y), c.side * 0.2f);
    world->Destroy(&h->gameObject());
    world.Frames(1);
  }
}

TEST_F(Behaviours, AHakugekiStrikesWhatItMovesInto) {
  ball* enemy = Unit(1, {0, 0});
  ball* player = Unit(0, {-2, 0});
  Ref<commonShot> h = Fire("shot_hakugeki_4", {-0.45f, 0}, 90, enemy);
  Seconds(1);
  EXPECT_FALSE(h);
  EXPECT_LT(player->life, 1000);
}

TEST_F(Behaviours, HakugekiPatternTwoPausesThenDashesAtTheLockOnOnce) {
  ball* player = Unit(0, {0, 0});
  ball* enemy = Unit(1, {4, 0.5f});  // at the right of a shot flying up
  enemy->lookFlag = true;
  auto* h = Fire<hakugeki>("shot_hakugeki_2", {0, 0.45f}, 0, player);
  Ref<hakugeki> shot = h;
  Seconds(1.05f);
  ASSERT_TRUE(shot);
  EXPECT_EQ(h->parent.get(), nullptr) << "the dash is aimed once";
  Vector2 paused = At(*h);
  world.Frames(3);  // 1.05 .. 1.15 s: the pause
  EXPECT_NEAR((At(*h) - paused).magnitude(), 0, 1e-4);
  EXPECT_LT(Gap(h->transform().rotation(), -80), 0.5f) << "turned 80 degrees at most toward the target";
  Seconds(0.5f);
  EXPECT_GT(At(*h).x, paused.x + 1) << "then it dashes";
}

TEST_F(Behaviours, HakugekiBombAndArmyPatternsActAtOnce) {
  ball* player = Unit(0, {0, 0});
  ball* enemy = Unit(1, {0, 1.2f});
  Ref<commonShot> mine = Fire("shot_hakugeki_5", {0, 1}, 0, player);
  world.Frames(2);
  EXPECT_FALSE(mine) << "pattern 5 goes off where it is";
  EXPECT_LT(enemy->life, 1000);

  StandIn* near = Stand(1, {0.5f, 0.5f});
  StandIn* far = Stand(1, {3, 0});
  StandIn* friendUnit = Stand(0, {-0.5f, 0.5f});
  player->tgtBall = enemy;
  Ref<commonShot> turn = Fire("shot_hakugeki_6", {0, 0.4f}, 0, player);
  // Other armies: the stand-ins carry none, the player one of its own.
  GameObject* army = world->CreateGameObject("army");
  player->amy = army->AddComponent<Amy>();
  world.Frames(2);
  EXPECT_FALSE(turn);
  EXPECT_EQ(near->turnedOver, 1);
  EXPECT_EQ(friendUnit->turnedOver, 1) << "any other army, whatever its side";
  EXPECT_EQ(far->turnedOver, 0) << "out of reach";
  EXPECT_EQ(player->tgtBall.get(), nullptr);

  player->amy = nullptr;  // now the stand-ins share the player's (lack of) army
  Ref<commonShot> heal = Fire("shot_hakugeki_7", {0, 0.4f}, 0, player);
  world.Frames(2);
  EXPECT_FALSE(heal);
  EXPECT_EQ(near->repaired, 1);
  EXPECT_EQ(friendUnit->repaired, 1);
  EXPECT_EQ(far->repaired, 0);
  EXPECT_EQ(near->turnedOver, 1) << "repairing turns no one over";
}

// ---- cluster and delayed shot

TEST_F(Behaviours, TheClusterReleasesItsFirstFragmentAtStep42AndOneEveryThirdStep) {
  auto* c = Fire<claster>("shot_cluster", {0, 0}, 0, nullptr, 0);
  c->lostTime = 10;
  Ref<claster> cluster = c;
  // Fragments are told apart by a mark on their name: a gone fragment's memory may be reused.
  const std::string kSeen = " (seen)";
  int seen = 0;
  std::map<int, int> newAtStep;
  int lastCount = 0;
  while (c->count < 60) {
    world.Frames(1);
    ASSERT_TRUE(cluster) << "at step " << lastCount;
    for (GameObject* o : world->AllObjects())
      if (o->name.rfind("shot_fragment", 0) == 0 && !o->name.ends_with(kSeen)) {
        o->name += kSeen;
        ++seen;
        newAtStep[c->count] += 1;
        auto* f = o->GetComponent<commonShot>();
        EXPECT_TRUE(f->fall) << "a timed bomb";
        EXPECT_LE(f->lostTime, 1);
        EXPECT_EQ(f->type, 0) << "on the cluster's side";
      }
    lastCount = c->count;
  }
  int expected = 0;
  for (int step = 42; step <= lastCount; step += 3) ++expected;
  EXPECT_EQ(seen, expected);
  ASSERT_FALSE(newAtStep.empty());
  // Fragments are seen after the frame that made them: the first frame ends at step 42 or 43.
  EXPECT_GE(newAtStep.begin()->first, 42);
  EXPECT_LE(newAtStep.begin()->first, 43);
}

TEST_F(Behaviours, TheDelayedShotRidesOnItsUnitAndReleasesAtItsWaitTime) {
  ball* player = Unit(0, {0, 0}, 30);
  auto* w = Fire<waitEffect>("shot_delayed", {0, 0.4f}, 30, player);
  Ref<waitEffect> delayed = w;
  world.Frames(1);
  player->transform().SetPosition({1, 1, 0});
  const int wait = w->waitTime;
  int lastSeen = 0;
  for (int f = 0; f < 100 && delayed; ++f) {
    world.Frames(1);
    if (!delayed) break;
    lastSeen = w->count;
    EXPECT_EQ(Named("shot_heavy"), 0) << "nothing before step " << wait << ", at step " << lastSeen;
    EXPECT_LT((At(*w) - At(*player)).magnitude(), 1e-3) << "it rides on the unit";
  }
  EXPECT_FALSE(delayed) << "gone once it let go";
  // The release comes in the step that starts at `wait`: the last frame before it ended
  // one step short of that or at it.
  EXPECT_GE(lastSeen, wait - 1);
  EXPECT_LE(lastSeen, wait);
  ASSERT_EQ(Named("shot_heavy"), 1);
  for (commonShot* s : Shots()) {
    EXPECT_EQ(s->parent.get(), player);
    EXPECT_LT(Gap(s->transform().rotation(), 30), 0.01f);
  }
}

// ---- aim assist, markers and the dump

TEST_F(Behaviours, ABossPartsAimedShotTurnsTowardThePlayersCraft) {
  ball* player = Unit(0, {-3, 3});  // the player's own craft (the first player unit)
  StandIn* part = Stand(1, {0, 0});
  part->part = true;
  auto* s = Fire("shot_aim", {-0.4f, 0}, 90, part);
  ASSERT_TRUE(dynamic_cast<Shot*>(s));
  static_cast<Shot*>(s)->autoTaget = true;
  world.Frames(1);
  float toPlayer =
      ClassTool::GetArrow(player->transform().position(), s->transform().position()) * ClassTool::kRadToDeg;
  EXPECT_LT(Gap(s->transform().rotation(), toPlayer), 0.5f);

  part->part = false;  // a unit that is neither craft nor part does not aim
  auto* t = Fire("shot_aim", {-0.4f, 0}, 90, part);
  static_cast<Shot*>(t)->autoTaget = true;
  world.Frames(1);
  EXPECT_LT(Gap(t->transform().rotation(), 90), 0.01f);
}

TEST_F(Behaviours, MultiLockOnMarkersSitOnTheirTargetsAndFaceTheirOwner) {
  world->CreateGameObject("tables")->AddComponent<commonData>();
  world.Frames(1);
  ball* player = Unit(0, {0, 0});
  ball* a = Unit(1, {-2, 3});
  ball* b = Unit(1, {3, -1});
  a->lookFlag = b->lookFlag = true;
  player->CommonWazaAction(13, {"shot_mmissile"});
  ASSERT_EQ(player->mLockonCount, 2);
  world.Frames(2);
  for (int i = 0; i < 2; ++i) {
    GameObject* marker = player->mLockonObj[i].get();
    ASSERT_NE(marker, nullptr);
    baseUnit* t = player->mLockon[i].get();
    EXPECT_LT((marker->transform().position() - t->transform().position()).xy().magnitude(), 1e-3);
    float face =
        ClassTool::GetArrow(player->transform().position(), t->transform().position()) * ClassTool::kRadToDeg;
    EXPECT_LT(Gap(marker->transform().rotation(), face), 0.01f) << "turned toward its owner";
  }
  // A marker goes with its unit.
  Ref<GameObject> onA = player->mLockonObj[0];
  world->Destroy(&a->gameObject());
  world.Frames(2);
  EXPECT_FALSE(onA);
  EXPECT_TRUE(player->mLockonObj[1]);
}

TEST_F(Behaviours, TheMagmaBurstShowsOnTheCraftWhileItsBurstFires) {
  GameObject* flare = world->CreateGameObject("Magma Burst");
  ball* player = Unit(0, {1, 2}, 45);
  ASSERT_EQ(player->megaB.get(), flare) << "found by name when the craft is made";
  flare->SetActive(false);
  player->CommonWazaAction(11, {"shot_needle"});
  EXPECT_TRUE(flare->activeSelf());
  EXPECT_LT((flare->transform().position() - player->transform().position()).xy().magnitude(), 1e-4);
  EXPECT_LT(Gap(flare->transform().rotation(), 45), 0.01f);
  world.Frames(2);
  EXPECT_TRUE(flare->activeSelf()) << "while the burst goes on";
  Seconds(1);
  EXPECT_FALSE(flare->activeSelf()) << "hidden when it ends";
}

TEST_F(Behaviours, TheDumpListsEveryLiveShotWithItsBehaviourAndState) {
  ball* player = Unit(0, {0, 0});
  ball* enemy = Unit(1, {4, 4});
  enemy->lookFlag = true;
  Fire("shot_homing", {0, 0.4f}, 0, player);
  Fire("shot_ring", {0, -0.4f}, 180, player);
  auto* h = Fire<hakugeki>("shot_hakugeki_3", {-1, 0}, 90, enemy);
  h->lostTime = 10;
  Fire("shot_cluster", {1, 0}, 0, nullptr, 1);
  world.Frames(3);
  nlohmann::json list = LiveShotsDump(*world);
  ASSERT_EQ(list.size(), ShotCount());
  std::map<std::string, nlohmann::json> by;
  for (const nlohmann::json& e : list) by[e["behaviour"]] = e;
  ASSERT_EQ(by.size(), 4u);
  EXPECT_EQ(by["Missile"]["target"], "ene");
  EXPECT_EQ(by["Missile"]["type"], 0);
  EXPECT_EQ(by["ring"]["count"].get<float>() > 0, true);
  EXPECT_EQ(by["hakugeki"]["pattern"], 3);
  EXPECT_EQ(by["hakugeki"]["type"], 1);
  EXPECT_GT(by["claster"]["count"].get<int>(), 2);
  EXPECT_EQ(by["claster"]["released"], 0);
  Vector2 p = At(*h);
  EXPECT_NEAR(by["hakugeki"]["position"][0].get<float>(), p.x, 1e-4);
  EXPECT_NEAR(by["hakugeki"]["heading"].get<float>(), 90, 1e-3);
}

}  // namespace
}  // namespace halvion::testing

// Firing through a real battle world: each pattern's shot count and angles, the slot rules of
// the primary button, the bullet storms and the burst started by name, the charged bomb, the
// aimed triple and the multi lock-on.
#include <algorithm>
#include <set>

#include "battle/hud/gauge.h"
#include "state/class_tool_vectors.h"
#include "tests/battle/weapon_world.h"

namespace halvion::testing {
namespace {

using Patterns = WeaponWorld;

// The heading (degrees) a launch force points along.
float ForceHeading(Vector2 acc) { return ClassTool::GetArrow(acc, Vector2{}) * ClassTool::kRadToDeg; }
// The angles compared run from 30 - 125 = -95 to 30 + 322 = 352, more than one full turn, so plain
// subtraction would call equal directions different.
float AngleGap(float a, float b) { return std::abs(ClassTool::Sabun360(a, b)); }

// Shots made since `before` was taken.
std::vector<commonShot*> NewShots(const std::vector<commonShot*>& now,
                                  const std::vector<commonShot*>& before) {
  // The order of `now` is kept, so the result can be matched by index with a list of expected
  // angles. Pointers in `before` are only compared and never followed.
  std::vector<commonShot*> out;
  for (commonShot* s : now)
    if (std::find(before.begin(), before.end(), s) == before.end()) out.push_back(s);
  return out;
}

struct VolleyCase {
  int waza;
  std::vector<float> offsets;  // launch angles relative to the heading, in order
};

TEST_F(Patterns, EachVolleyLeavesAtItsAnglesWithUpgradesApplied) {
  // The heading is not zero, so a pattern that ignored the unit's heading would miss its angles.
  const float H = 30;
  ball* u = Unit(0, {0, 0}, H);
  u->freeShot = 5;
  // Level 2 adds 2 to the speed of 40, level 3 turns 30 damage into 39, and level 5 halves the
  // rapid of 10 to 5.
  u->speedLevel = 2;
  u->damegeLevel = 3;
  u->rapidLevel = 5;
  const TemplateRef basic{"shot_basic"};  // damage 30, speed 40, rapid 10, reload 3
  std::vector<float> ring;
  // Twenty shots 18 degrees apart close a full circle, running from -20 to 322 relative to the
  // heading.
  for (int k = 0; k < 20; ++k) ring.push_back(-20.0f + 18 * k);
  // Pattern 21 mirrors about heading 0: -(H + 5 + 40) is -75, i.e. 105 degrees below H.
  const std::vector<VolleyCase> cases = {
      {5, {45, 135, 225, 315}}, {7, {-30, -15, 0, 15, 30}},           {8, {-20, 0, 20}}, {19, ring},
      {20, {-30, 30, 180}},     {21, {45, 55, 65, -125, -115, -105}}, {22, {135, 225}},
  };
  for (const VolleyCase& c : cases) {
    SCOPED_TRACE("waza " + std::to_string(c.waza));
    auto before = Shots();
    u->CommonWazaAction(c.waza, basic);
    auto made = NewShots(Shots(), before);
    // The count must stop the test when wrong, because the loop below uses the same index for
    // shots and offsets.
    ASSERT_EQ(made.size(), c.offsets.size());
    for (size_t i = 0; i < made.size(); ++i) {
      commonShot* s = made[i];
      float a = H + c.offsets[i];
      EXPECT_LT(AngleGap(ForceHeading(s->acc), a), 0.01f);
      EXPECT_LT(AngleGap(s->transform().rotation(), a), 0.01f);
      EXPECT_NEAR(s->acc.magnitude(), 42, 1e-3);
      // The unit stands at the origin, so a shot's starting point is simply bodySize along its own
      // launch angle, not along the unit's heading.
      Vector3 at = ClassTool::AddArrow3d(a, u->bodySize);
      EXPECT_NEAR(s->transform().position().x, at.x, 1e-4);
      EXPECT_NEAR(s->transform().position().y, at.y, 1e-4);
      EXPECT_EQ(s->damege, 39);
      EXPECT_FLOAT_EQ(s->rapid, 5);
      EXPECT_EQ(s->parent.get(), u);
      EXPECT_EQ(s->type, 0);
    }
    // The unit waits for the upgraded rapid, 10 down to 5, while the reload of 3 is passed on
    // unchanged.
    EXPECT_FLOAT_EQ(u->interval, 5);
    EXPECT_FLOAT_EQ(u->startReloadTime, 3);
  }
}

// No shipped aircraft has a damage or reload upgrade yet; the aimed triple and the charged shot
// still apply them as the plain volleys do, so a craft given one later gets it on every weapon.
TEST_F(Patterns, TheAimedAndChargedShotsTakeTheUpgradesToo) {
  ball* u = Unit(0, {0, 0}, 0);
  u->damegeLevel = 3;
  u->rapidLevel = 5;
  const TemplateRef basic{"shot_basic"};  // damage 30, rapid 10
  struct Fire {
    const char* label;
    size_t shots;
    // A plain function pointer is enough because the lambdas in the table capture nothing; one
    // with a capture would not convert.
    void (*fire)(ball&, const TemplateRef&);
  };
  const Fire fires[] = {
      {"aimed triple", 3,
       [](ball& b, const TemplateRef& t) {
         b.TagetAction(t, {0, 10});
       }},
      {"charged shot", 1, [](ball& b, const TemplateRef& t) { b.CallPowerAction(t, 1); }},
  };
  for (const Fire& f : fires) {
    SCOPED_TRACE(f.label);
    auto before = Shots();
    f.fire(*u, basic);
    auto made = NewShots(Shots(), before);
    ASSERT_EQ(made.size(), f.shots);
    for (commonShot* s : made) {
      EXPECT_EQ(s->damege, 39);
      EXPECT_FLOAT_EQ(s->rapid, 5);
    }
  }
}

TEST_F(Patterns, SingleShotSpreadsButKeepsTheHeading) {
  ball* u = Unit(1, {0, 0}, 90);
  // Deviations are sorted into whole degrees. Forty shots within 4 degrees either way must fill
  // more than three of these, which a constant offset could not do.
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    auto before = Shots();
    u->CommonWazaAction(0, {"shot_basic"});  // bure 4
    auto made = NewShots(Shots(), before);
    ASSERT_EQ(made.size(), 1u);
    float off = ClassTool::Sabun360(90, ForceHeading(made[0]->acc));
    EXPECT_LE(std::abs(off), 4.001f);
    seen.insert(static_cast<int>(std::floor(off)));
    // Only the launch force is spread; the shot's picture still points along the unit's heading of
    // 90.
    EXPECT_FLOAT_EQ(made[0]->transform().rotation(), 90);
    EXPECT_EQ(made[0]->type, 1);
  }
  EXPECT_GT(seen.size(), 3u) << "the spread should vary";
}

TEST_F(Patterns, NumbersWithoutAPatternFireNothing) {
  ball* u = Unit(0, {0, 0});
  for (int waza : {1, 2, 3, 4, 12, 23, 40, -1}) {
    SCOPED_TRACE("waza " + std::to_string(waza));
    u->CommonWazaAction(waza, {"shot_basic"});
    // Two frames are run so that a pattern firing with a delay would be noticed too.
    world.Frames(2);
    EXPECT_EQ(ShotCount(), 0u);
  }
  // Pattern 8 does exist and fires three shots elsewhere, so here it is the unknown template alone
  // that prevents them.
  u->CommonWazaAction(8, {"no_such_shot"});
  EXPECT_EQ(ShotCount(), 0u);
}

TEST_F(Patterns, PrimarySlotRules) {
  ball* u = Unit(0, {0, 0});
  u->Ap = 1000;
  u->prAp = 100;
  u->prWaza = 8;
  u->prBullet = {};
  // The clock is already below zero, so the missing template is the only thing that can hold the
  // slot back, and no points are taken for it.
  u->prWeapon.interval = -1;
  EXPECT_EQ(u->PrWazaAction(), 1) << "no template: reported as not ready";
  EXPECT_EQ(ShotCount(), 0u);
  EXPECT_EQ(u->Ap, 1000);

  u->prBullet = {"shot_basic"};
  u->prWeapon.Init();
  EXPECT_EQ(u->PrWazaAction(), 1) << "a fresh clock must pass 0 first";
  EXPECT_EQ(ShotCount(), 0u);

  // Just under zero is enough to be ready. The volley then costs 100 of the 1000 points and sets
  // the clock back to the template's 10.
  u->prWeapon.interval = -0.1f;
  EXPECT_EQ(u->PrWazaAction(), 1);
  EXPECT_EQ(ShotCount(), 3u);
  EXPECT_EQ(u->Ap, 900);
  EXPECT_EQ(u->prWeapon.shotCount, 1);
  EXPECT_FLOAT_EQ(u->prWeapon.interval, 10);
  EXPECT_FLOAT_EQ(u->prWeapon.reloadTime, 3) << "volleys spent: the reload time is noted";
  EXPECT_TRUE(u->colorFlag);

  // The clock is made ready again on purpose, so the refusal can only come from the volley already
  // spent this turn.
  u->prWeapon.interval = -0.1f;
  EXPECT_EQ(u->PrWazaAction(), 0) << "one volley a turn";
  EXPECT_EQ(ShotCount(), 3u);
  EXPECT_EQ(u->Ap, 900);

  // The side slot costs nothing.
  u->sideBullet = {"shot_basic"};
  // Pattern 22 fires two shots, so the total goes from 3 to 5 while the points stay at 900.
  u->sideWaza = 22;
  u->sideWeapon.interval = -0.1f;
  EXPECT_EQ(u->SideWazaAction(), 1);
  EXPECT_EQ(ShotCount(), 5u);
  EXPECT_EQ(u->Ap, 900);
}

TEST_F(Patterns, TooLittleApSpendsItAndFiresNothing) {
  ball* u = Unit(0, {0, 0});
  Unit(1, {5, 5})->Ap = 500;  // another slot, so the turn can pass
  u->Ap = 50;
  u->prAp = 100;
  u->prBullet = {"shot_basic"};
  u->prWaza = 7;
  // With the clock ready and a template set, the shortage of points, 50 against a price of 100, is
  // the only obstacle left.
  u->prWeapon.interval = -1;
  EXPECT_EQ(u->PrWazaAction(), 0);
  EXPECT_EQ(ShotCount(), 0u);
  EXPECT_LE(u->Ap, 0);
}

struct StormCase {
  std::string routine;
  int level;
  // This is the total over all rounds of the storm, not the size of one round.
  size_t shots;
};

TEST_F(Patterns, BulletStormsStartedByName) {
  // The level matters for DanmakuOver3, which makes 30 shots at level 0 and 42 at level 2, so it
  // is listed twice.
  const std::vector<StormCase> cases = {
      {"DanmakuOver", 0, 40},  {"DanmakuOver2", 1, 18}, {"DanmakuOver3", 0, 30},
      {"DanmakuOver3", 2, 42}, {"DanmakuOver4", 0, 20},
  };
  for (const StormCase& c : cases) {
    SCOPED_TRACE(c.routine + " at level " + std::to_string(c.level));
    director->level = c.level;
    ball* u = Unit(3, {0, 0});
    auto before = Shots();
    ASSERT_TRUE(u->StartWeaponRoutine(c.routine, {"shot_storm"}, 1));
    // Counted before any frame has run, so these shots come from the starting call itself. They
    // must be fewer than the total, or the storm would not come in rounds.
    size_t first = NewShots(Shots(), before).size();
    EXPECT_GT(first, 0u) << "the first round goes at once";
    EXPECT_LT(first, c.shots);
    Seconds(1.2f);
    EXPECT_EQ(NewShots(Shots(), before).size(), c.shots);
    // The unit and every shot go before the next case, and a frame lets the removal take effect,
    // so storms do not mix.
    world->Destroy(&u->gameObject());
    for (commonShot* s : Shots()) world->Destroy(&s->gameObject());
    world.Frames(1);
  }
  ball* u = Unit(3, {0, 0});
  EXPECT_FALSE(u->StartWeaponRoutine("DanmakuOver5", {"shot_storm"}, 1));
  world.Frames(3);
  EXPECT_EQ(ShotCount(), 0u);
}

TEST_F(Patterns, StormPatternTakesTheTemplateTimingAndStopsWithItsUnit) {
  ball* u = Unit(4, {0, 0});
  u->rapidLevel = 5;                        // a storm does not scale
  u->CommonWazaAction(17, {"shot_storm"});  // rapid 30, reload 5, one volley
  EXPECT_FLOAT_EQ(u->interval, 30);
  EXPECT_FLOAT_EQ(u->startReloadTime, 5);
  EXPECT_EQ(u->oneShot, 1);
  for (commonShot* s : Shots()) EXPECT_EQ(s->damege, 20) << "storm damage is the template's";
  // The unit is destroyed after only two frames, while rounds are still to come. Ten more frames
  // must then add no shot to those already out.
  world.Frames(2);
  world->Destroy(&u->gameObject());
  world.Frames(1);
  size_t left = ShotCount();
  EXPECT_LT(left, 30u);
  world.Frames(10);
  EXPECT_EQ(ShotCount(), left) << "the storm ended with its unit";
}

TEST_F(Patterns, BurstSpendsItsChargeAndComesCloser) {
  ball* u = Unit(0, {0, 0}, 0);
  // Distances from the unit of the burst's shots as they appear (before they first move).
  std::vector<Handle> seen;
  auto collect = [&](int frames) {
    std::vector<float> distances;
    for (int frame = 0; frame < frames; ++frame) {
      // New shots are measured before the frame is run, since a step would move them away from
      // where they were made.
      for (commonShot* s : Shots()) {
        if (std::find(seen.begin(), seen.end(), s->handle()) != seen.end()) continue;
        seen.push_back(s->handle());
        distances.push_back(ClassTool::GetLength(s->transform().position(), {0, 0, 0}));
      }
      world.Frames(1);
    }
    return distances;
  };
  u->CommonWazaAction(11, {"shot_needle"});  // charge 10
  // A charge of 10 gives 15 shots, and the 28 below gives 42: three shots for every two points of
  // charge.
  std::vector<float> d = collect(40);
  ASSERT_EQ(d.size(), 15u);
  EXPECT_NEAR(d.front(), 0.55f, 1e-3);
  EXPECT_NEAR(d.back(), 0.3f, 1e-3);
  // Sorted when read backwards means that the distance never grows from one shot to the next, from
  // 0.55 down to 0.3.
  EXPECT_TRUE(std::is_sorted(d.rbegin(), d.rend()));
  EXPECT_EQ(u->finshCount, 0);

  u->CommonWazaAction(14, {"shot_needle"});  // charge 28
  EXPECT_EQ(collect(60).size(), 42u);

  u->finshCount = 7;
  u->CommonWazaAction(9, {"shot_needle"});
  d = collect(30);
  ASSERT_EQ(d.size(), 15u);
  // Pattern 9 keeps one distance of 0.4 for all its shots, unlike the two bursts above.
  for (float x : d) EXPECT_NEAR(x, 0.4f, 1e-3);
}

TEST_F(Patterns, AimedTripleConvergesOnThePoint) {
  ball* u = Unit(0, {0, 0}, 0);
  u->tagetPos = {1, 3};
  u->CommonWazaAction(10, {"shot_aim"});
  auto shots = Shots();
  ASSERT_EQ(shots.size(), 3u);
  std::set<int> headings;
  for (int i = 0; i < 3; ++i) {
    commonShot* s = shots[i];
    // The three shots start at -91, 0 and 91 degrees around the unit, each bodySize away, so each
    // needs its own direction to reach the point.
    Vector2 from = ClassTool::AddArrow(91.0f * i - 91, u->bodySize);
    Vector2 want = (u->tagetPos - from).normalized();
    EXPECT_NEAR(s->acc.normalized().x, want.x, 1e-4);
    EXPECT_NEAR(s->acc.normalized().y, want.y, 1e-4);
    EXPECT_NEAR(s->acc.magnitude(), 40, 1e-3);
    EXPECT_LT(AngleGap(s->transform().rotation(), ForceHeading(s->acc)), 0.01f);
    // Headings are kept in hundredths of a degree. Three different values show that the shots
    // converge and do not fly side by side.
    headings.insert(static_cast<int>(s->transform().rotation() * 100));
  }
  EXPECT_EQ(headings.size(), 3u);
}

TEST_F(Patterns, MultiLockonTakesVisibleEnemiesUpToSeven) {
  ball* u = Unit(0, {0, 0});
  std::vector<ball*> enemies;
  for (int i = 0; i < 9; ++i) {
    ball* e = Unit(1, {3.0f + i, 3});
    e->lookFlag = i != 2;  // eight of nine in sight
    enemies.push_back(e);
  }
  u->CommonWazaAction(13, {"shot_missile"});
  EXPECT_EQ(u->mLockonCount, 7);
  EXPECT_FLOAT_EQ(u->lockonUse, 5);
  auto missiles = Shots();
  ASSERT_EQ(missiles.size(), 7u);
  std::set<baseUnit*> targets;
  for (commonShot* s : missiles) targets.insert(s->lockon.get());
  // Enemy 2 is out of sight and is passed over. Of the eight left, the first seven are taken, so
  // enemy 8 gets no missile.
  std::set<baseUnit*> want = {enemies[0], enemies[1], enemies[3], enemies[4],
                              enemies[5], enemies[6], enemies[7]};
  EXPECT_EQ(targets, want);
  // They leave backwards, 30 degrees apart.
  float c0 = ForceHeading(missiles[0]->acc);
  EXPECT_LE(AngleGap(c0, 180), 30.01f);
  EXPECT_LT(AngleGap(ForceHeading(missiles[1]->acc), c0 + 30), 0.01f);

  // Nothing in sight: the old slots still fire while their units live.
  for (ball* e : enemies) e->lookFlag = false;
  // Only the missiles are removed here. The enemies stay alive, because the next volley must still
  // find them in the slots filled earlier.
  for (commonShot* s : missiles) world->Destroy(&s->gameObject());
  world.Frames(1);
  // Cleared by hand so that the 5 expected below can only have been set by the second volley.
  u->lockonUse = 0;
  u->CommonWazaAction(13, {"shot_missile"});
  EXPECT_EQ(u->mLockonCount, 0);
  EXPECT_FLOAT_EQ(u->lockonUse, 5);
  EXPECT_EQ(ShotCount(), 7u);
  for (commonShot* s : Shots()) world->Destroy(&s->gameObject());
  // With the units behind the old slots destroyed as well, the same call has nothing left to fire
  // at.
  for (ball* e : enemies) world->Destroy(&e->gameObject());
  world.Frames(1);
  u->CommonWazaAction(13, {"shot_missile"});
  EXPECT_EQ(ShotCount(), 0u);
}

TEST_F(Patterns, EnemyChargedBombGoesOffAfterOneSecond) {
  ball* target = Unit(0, {0, 3});  // where the bomb is after a second: it flies through first
  ball* bomber = Unit(1, {0, 0}, 0);
  bomber->CommonWazaAction(6, {"shot_bomb"});
  auto bombs = Shots();
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_TRUE(bombs[0]->fall);
  EXPECT_FLOAT_EQ(bomber->startReloadTime, 10);
  EXPECT_EQ(bomber->oneShot, 1);
  target->life = 1000;
  // The bomb must still be there at 0.9 seconds and gone at 1.2, which brackets its one second
  // without depending on the exact frame.
  Seconds(0.9f);
  EXPECT_EQ(ShotCount(), 1u);
  EXPECT_FLOAT_EQ(target->life, 1000) << "a timed bomb ignores what it touches";
  Seconds(0.3f);
  EXPECT_EQ(ShotCount(), 0u);
  EXPECT_LT(target->life, 1000) << "the blast reached the unit inside its radius";
}

TEST_F(Patterns, PlayerChargedBombWaitsForTheGauge) {
  WithResources();
  ball* u = Unit(0, {0, 0}, 0);
  u->CommonWazaAction(6, {"shot_bomb"});
  EXPECT_EQ(ShotCount(), 0u) << "the player charges first";
  auto gauges = world->FindObjectsOfType<gauge>();
  ASSERT_EQ(gauges.size(), 1u);
  // No pointer is held in this test, so the gauge lets go at once and removes itself, and the bomb
  // appears in its place.
  world.Frames(2);  // the pointer is not held: the bomb goes
  EXPECT_TRUE(world->FindObjectsOfType<gauge>().empty());
  auto bombs = Shots();
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_TRUE(bombs[0]->fall);
  // The time until the bomb goes off depends on the charge, so a range from 1 to 2 is checked and
  // not one value.
  EXPECT_GE(bombs[0]->lostTime, 1);
  EXPECT_LE(bombs[0]->lostTime, 2);
}

}  // namespace
}  // namespace halvion::testing

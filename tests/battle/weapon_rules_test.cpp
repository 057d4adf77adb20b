// Firing pattern numbers as plain values: volley angles, upgrades, storm and burst plans,
// and the slot clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/weapons/fire_rules.h"
#include "battle/weapons/weapon.h"

namespace halvion::weapons {
namespace {

struct PatternCase {
  int waza;
  std::vector<Launch> launches;
};

// H = 30, spread 3, freeShot 5: offsets that are symmetric about H would hide the mirror of 21.
TEST(WeaponRules, VolleyAngles) {
  // Both values of a launch are equal in each pattern here but kStop, whose first is H + spread =
  // 33 while the second stays at H = 30.
  auto same = [](std::vector<float> angles) {
    std::vector<Launch> out;
    for (float a : angles) out.push_back({a, a});
    return out;
  };
  std::vector<float> ring;
  for (int k = 0; k < 20; ++k) ring.push_back(10.0f + 18 * k);
  const std::vector<PatternCase> cases = {
      {kStop, {{33, 30}}},
      {kLaser, same({75, 165, 255, 345})},
      {kFiveWay, same({0, 15, 30, 45, 60})},
      {kThreeWay, same({10, 30, 50})},
      {kRaund, same(ring)},
      {kBack, same({0, 60, 210})},
      {kFree, same({75, 85, 95, -95, -85, -75})},
      {kTwin, same({165, 255})},
  };
  // Laser is H + 45 and then quarter turns, twin H + 180 with 45 taken off and added. The last
  // three angles of kFree are its first three negated in reverse order, a mirror about 0 and not
  // about H. The lists are compared in order, so the sequence of shots counts too.
  for (const PatternCase& c : cases) {
    SCOPED_TRACE("waza " + std::to_string(c.waza));
    EXPECT_EQ(PatternLaunches(c.waza, 30, 3, 5), c.launches);
  }
  // Numbers without a volley, kPower among them, give an empty list, as do -1 and 99.
  for (int waza : {-1, 1, 2, 3, 4, kPower, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 23, 99}) {
    SCOPED_TRACE("waza " + std::to_string(waza));
    EXPECT_TRUE(PatternLaunches(waza, 30, 3, 5).empty());
  }
}

TEST(WeaponRules, UpgradeScaling) {
  struct Case {
    int damege, level, scaled;
  };
  // Each level adds a tenth and the fraction is cut toward zero: 15 * 1.3 = 19.5 gives 19, and -7
  // * 1.3 = -9.1 gives -9, not -10.
  for (Case c : std::vector<Case>{{15, 3, 19}, {15, 0, 15}, {100, 10, 200}, {9, 1, 9}, {-7, 3, -9}}) {
    SCOPED_TRACE(std::to_string(c.damege) + " at level " + std::to_string(c.level));
    EXPECT_EQ(ScaledDamege(c.damege, c.level), c.scaled);
  }
  EXPECT_FLOAT_EQ(ScaledRapid(10, 5), 5);
  EXPECT_FLOAT_EQ(ScaledRapid(10, 0), 10);
  // A tenth less per level, with the fraction kept: 12 * 0.8 = 9.6.
  EXPECT_FLOAT_EQ(ScaledRapid(12, 2), 9.6f);
}

TEST(WeaponRules, StormRoundsByLevel) {
  struct Case {
    int routine, level, rounds;
    float wait;
  };
  // A level adds one round to routines 1 and 2 and two to routine 3, while the wait stays the
  // same. Routine 5 gives an empty plan.
  for (Case c : std::vector<Case>{{1, 0, 10, 0.06f},
                                  {1, 2, 12, 0.06f},
                                  {2, 0, 8, 0.07f},
                                  {2, 1, 9, 0.07f},
                                  {3, 0, 10, 0.03f},
                                  {3, 2, 14, 0.03f},
                                  {4, 1, 12, 0.06f},
                                  {5, 0, 0, 0}}) {
    SCOPED_TRACE("routine " + std::to_string(c.routine) + " level " + std::to_string(c.level));
    StormPlan p = StormRounds(c.routine, c.level);
    EXPECT_EQ(p.rounds, c.rounds);
    EXPECT_FLOAT_EQ(p.wait, c.wait);
  }
}

TEST(WeaponRules, StormShotsOfOneRound) {
  auto noRandom = [] {
    // ADD_FAILURE records the failure and carries on; FAIL returns no value, so it would not
    // compile in a lambda that returns int.
    ADD_FAILURE() << "only the third storm draws angles";
    return 0;
  };
  // Routine 1, round 2 at H = 10: four shots from 2H + 45 + 32, a quarter turn apart.
  auto r1 = StormRound(1, 2, 10, 0, 0.4f, 40, 1, 2, noRandom);
  ASSERT_EQ(r1.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(r1[k].spawnAngle, 97 + 90.0f * k);
    EXPECT_FLOAT_EQ(r1[k].launchAngle, r1[k].spawnAngle);
    EXPECT_FLOAT_EQ(r1[k].heading, r1[k].spawnAngle);
    EXPECT_FLOAT_EQ(r1[k].spawnDistance, 0.4f);
    EXPECT_FLOAT_EQ(r1[k].force, 43);
  }
  // Routine 2 slows by a fiftieth of the speed per round.
  auto r2 = StormRound(2, 5, 10, 0, 0.4f, 40, 1, 2, noRandom);
  ASSERT_EQ(r2.size(), 2u);
  // 40 + 1 + 2 = 43 as in routine 1, less 5 rounds of 40 / 50 = 0.8, leaves 39.
  EXPECT_FLOAT_EQ(r2[0].force, 39);
  EXPECT_FLOAT_EQ(r2[0].spawnAngle, 175);
  EXPECT_FLOAT_EQ(r2[1].spawnAngle, 355);
  // Routine 3: random spawn points, all launched along H.
  int draws = 0;
  // Draws of 100, 200 and 300 show which draw each shot took.
  auto r3 = StormRound(3, 0, 25, 0, 0.5f, 40, 0, 0, [&] { return 100 * ++draws; });
  ASSERT_EQ(r3.size(), 3u);
  EXPECT_EQ(draws, 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(r3[k].spawnAngle, 100.0f * (k + 1));
    EXPECT_FLOAT_EQ(r3[k].launchAngle, 25);
    EXPECT_FLOAT_EQ(r3[k].heading, 25);
  }
  // Routine 4 turns from the heading the storm began at, 10 degrees a round.
  auto r4 = StormRound(4, 3, 20, 10, 0.4f, 40, 0, 0, noRandom);
  ASSERT_EQ(r4.size(), 2u);
  // 10 + 3 * 10 + 90 = 130; counting from the current heading of 20 would give 140.
  EXPECT_FLOAT_EQ(r4[0].spawnAngle, 130);
  EXPECT_FLOAT_EQ(r4[1].spawnAngle, 310);
  EXPECT_FLOAT_EQ(r4[0].spawnDistance, 1.4f);
  EXPECT_FLOAT_EQ(r4[0].launchAngle, -30);
  EXPECT_FLOAT_EQ(r4[0].heading, 80);
  EXPECT_FLOAT_EQ(r4[1].heading, 260);
}

TEST(WeaponRules, BurstPlans) {
  struct Case {
    int charge, shots;
    float wait;
    bool close;
  };
  // Half as many shots again as the charge, fraction dropped, so 3 gives 4. Charge 7 is a case
  // apart: 15 shots instead of 10, a shorter wait and the close flag.
  for (Case c : std::vector<Case>{{10, 15, 0.03f, false},
                                  {7, 15, 0.02f, true},
                                  {28, 42, 0.03f, false},
                                  {3, 4, 0.03f, false},
                                  {1, 1, 0.03f, false},
                                  {0, 0, 0.03f, false}}) {
    SCOPED_TRACE("charge " + std::to_string(c.charge));
    BurstPlan p = BurstRounds(c.charge);
    EXPECT_EQ(p.shots, c.shots);
    EXPECT_FLOAT_EQ(p.wait, c.wait);
    EXPECT_EQ(p.close, c.close);
  }
  BurstPlan ten = BurstRounds(10);
  EXPECT_FLOAT_EQ(BurstSpawnDistance(ten, 10), 0.55f);
  EXPECT_FLOAT_EQ(BurstSpawnDistance(ten, 0), 0.3f);
  EXPECT_FLOAT_EQ(BurstSpreadFactor(ten), 1);
  BurstPlan seven = BurstRounds(7);
  EXPECT_FLOAT_EQ(BurstSpawnDistance(seven, 7), 0.4f);
  EXPECT_FLOAT_EQ(BurstSpreadFactor(seven), 0.25f);
}

TEST(WeaponClock, ReadyOnlyBelowZeroAndWithVolleysLeft) {
  weapon w;
  w.interval = 5;
  w.shotCount = 3;
  w.Init();
  EXPECT_FALSE(w.Ready()) << "a fresh slot waits for its clock to pass 0";
  // Init leaves the clock at 0, not at the 5 set before it: one update takes off 10 * 0.01 = 0.1
  // and reaches -0.1.
  w.Update(10, 0.01f);
  EXPECT_FLOAT_EQ(w.interval, -0.1f);
  EXPECT_TRUE(w.Ready());
  // The clock is still below 0 here, so the count alone holds the slot back: 1 is not enough, 3
  // was.
  w.shotCount = 1;
  EXPECT_FALSE(w.Ready());
  // A rapid of 10 at the player's rate of 10 is one second.
  w.interval = 10;
  // 29 frames take off 9.67 of the 10. A thirtieth frame would land on about 0, where rounding
  // decides the sign, so the last one is a millisecond longer.
  for (int i = 0; i < 29; ++i) w.Update(10, 1.0f / 30);
  EXPECT_GT(w.interval, 0);
  w.Update(10, 1.0f / 30 + 0.001f);
  EXPECT_LT(w.interval, 0);
}

}  // namespace
}  // namespace halvion::weapons

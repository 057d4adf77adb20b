#pragma once
// The numbers of the firing patterns as plain functions: which angles a volley leaves at,
// how upgrades scale a shot, how many rounds a bullet storm or a burst fires and where each
// of its shots starts. Headings are degrees, counter-clockwise, 0 facing +y.
#include <functional>
#include <vector>

namespace halvion::weapons {

// Pattern numbers with a meaning of their own.
inline constexpr int kStop = 0, kLaser = 5, kPower = 6, kFiveWay = 7, kThreeWay = 8;
inline constexpr int kBurst = 9, kTaget = 10, kBurst10 = 11, kNothing = 12, kMultiLockon = 13, kBurst28 = 14;
inline constexpr int kDanmaku = 15, kDanmaku2 = 16, kDanmaku3 = 17, kDanmaku4 = 18;
inline constexpr int kRaund = 19, kBack = 20, kFree = 21, kTwin = 22;

// Damage after the damage upgrade: d + d * level / 10, whole numbers truncating toward zero.
int ScaledDamege(int damege, int damegeLevel);
// Refire interval after the rapid upgrade: r + r * level / -10 (level 5 halves it).
float ScaledRapid(float rapid, int rapidLevel);

// One shot of an immediate volley: the angle it is launched at and the heading its copy gets.
struct Launch {
  float angle = 0;
  float heading = 0;
  bool operator==(const Launch&) const = default;
};

// The shots of an immediate pattern of the base set for a unit at heading H. `spread` is the
// random offset pattern 0 adds (drawn by the caller between -bure and +bure); `freeShot` the
// offset of pattern 21. Patterns that fire later, charge, aim or fire nothing give none.
std::vector<Launch> PatternLaunches(int waza, float H, float spread, float freeShot);

// Bullet storms: routine 1 to 4 ("DanmakuOver" ... "DanmakuOver4").
struct StormPlan {
  int rounds = 0;
  float wait = 0;  // seconds between rounds
};
StormPlan StormRounds(int routine, int level);
// The shorter storms of a boss part (routines 1 to 3; a part has no fourth).
StormPlan PartStormRounds(int routine, int level);

// One shot of a storm round: where it appears (an angle and a distance from the unit's
// centre), the angle and force it is launched with and its heading.
struct StormShot {
  float spawnAngle = 0;
  float spawnDistance = 0;
  float launchAngle = 0;
  float force = 0;
  float heading = 0;
};
// Round `round` (0, 1, ...) of routine `routine` for a unit at heading H (read anew for every
// round; `startH` is the heading when the storm began, where routine 4's turning starts), a template of
// launch `speed`, the director's `level` and the unit's `speedLevel`. `randomAngle` draws a whole angle 0 ...
// 359 (routine 3 only).
std::vector<StormShot> StormRound(int routine, int round, float H, float startH, float bodySize, float speed,
                                  int level, int speedLevel, const std::function<int()>& randomAngle);

// The burst started with charge n: how many shots, one every `wait` seconds.
struct BurstPlan {
  int shots = 0;
  float wait = 0;
  bool close = false;  // charge 7: every shot 0.4 ahead and a tighter spread
};
BurstPlan BurstRounds(int charge);
// How far ahead of the unit a burst shot appears with the charge left now.
float BurstSpawnDistance(const BurstPlan& plan, int finshCount);
// The spread factor of a burst shot: the launch varies by up to +-bure times this.
float BurstSpreadFactor(const BurstPlan& plan);

}  // namespace halvion::weapons

/*
 * Pure arithmetic behind the firing patterns: each function works from its arguments and keeps no
 * state between calls. An immediate pattern gets its whole volley from PatternLaunches. A storm
 * takes its round count and wait from a plan, then StormRound gives one round's shots at a time,
 * so a heading passed afresh lets the spray follow a turning unit. Unknown pattern or routine
 * numbers give an empty result, not an error.
 */
#include "battle/weapons/fire_rules.h"

namespace halvion::weapons {

// Multiplies before dividing so small values still gain: damage 7 at level 3 adds 21 / 10 = 2,
// giving 9.
int ScaledDamege(int damege, int damegeLevel) { return damege + (damege * damegeLevel) / 10; }

float ScaledRapid(float rapid, int rapidLevel) { return rapid + rapid * rapidLevel / -10.0f; }

std::vector<Launch> PatternLaunches(int waza, float H, float spread, float freeShot) {
  std::vector<Launch> out;
  auto at = [&](float a) { out.push_back({a, a}); };
  switch (waza) {
    case kStop:
      out.push_back({H + spread, H});  // the copy keeps the unit's heading
      break;
    case kLaser:
      for (float d : {45.0f, 135.0f, 225.0f, 315.0f}) at(H + d);
      break;
    case kFiveWay:
      for (float d : {-30.0f, -15.0f, 0.0f, 15.0f, 30.0f}) at(H + d);
      break;
    case kThreeWay:
      for (float d : {-20.0f, 0.0f, 20.0f}) at(H + d);
      break;
    case kRaund:
      // Steps of 18 over 20 shots close the circle, from H - 20 round to H + 322.
      for (int k = 0; k < 20; ++k) at(H - 20 + 18.0f * k);
      break;
    case kBack:
      for (float d : {-30.0f, 30.0f, 180.0f}) at(H + d);
      break;
    case kFree: {
      // The last three mirror the first three about heading 0, not about H.
      float b = H + freeShot + 40;
      for (float a : {b, b + 10, b + 20, -(b + 20), -(b + 10), -b}) at(a);
      break;
    }
    case kTwin:
      at(H + 135);
      at(H + 225);
      break;
    default:
      break;
  }
  return out;
}

StormPlan StormRounds(int routine, int level) {
  switch (routine) {
    case 1:
      return {level + 10, 0.06f};
    case 2:
      return {level + 8, 0.07f};
    case 3:
      return {2 * level + 10, 0.03f};
    case 4:
      return {2 * level + 10, 0.06f};
    default:
      return {};
  }
}

StormPlan PartStormRounds(int routine, int level) {
  switch (routine) {
    case 1:
      return {level + 6, 0.06f};
    case 2:
      return {level + 5, 0.07f};
    case 3:
      return {2 * level + 10, 0.03f};
    default:
      return {};
  }
}

std::vector<StormShot> StormRound(int routine, int round, float H, float startH, float bodySize, float speed,
                                  int level, int speedLevel, const std::function<int()>& randomAngle) {
  std::vector<StormShot> out;
  float i = static_cast<float>(round);
  float push = speed + level + speedLevel;
  switch (routine) {
    case 1: {
      float T = 16 * i;  // the heading enters twice, as the pattern was drawn
      for (int k = 0; k < 4; ++k) {
        float a = 2 * H + 45 + 90.0f * k + T;
        out.push_back({a, bodySize, a, push, a});
      }
      break;
    }
    case 2: {
      float T = 24 * i;
      // Only the template speed fades, by 2% of itself a round: speed 10 in round 5 gives 9, plus
      // the full level and speedLevel.
      float slowing = speed - speed * i / 50 + level + speedLevel;
      for (int k = 0; k < 2; ++k) {
        float a = H + 45 + 180.0f * k + T;
        out.push_back({a, bodySize, a, slowing, a});
      }
      break;
    }
    case 3:
      for (int k = 0; k < 3; ++k) {
        // Only the spawn point is random; launch and heading stay on H, so the shots fly parallel.
        float a = static_cast<float>(randomAngle());
        out.push_back({a, bodySize, H, push, H});
      }
      break;
    case 4: {
      float T = startH - 90 + 10 * i;  // turns on from the heading the storm began at
      for (int k = 0; k < 2; ++k) {
        float a = 2 * H + 90 + 180.0f * k;
        // Both shots leave in the same direction, H + T, from opposite sides; their headings
        // differ by 180.
        out.push_back({a, 1.4f, H + T, push, a + T});
      }
      break;
    }
    default:
      break;
  }
  return out;
}

BurstPlan BurstRounds(int charge) {
  if (charge == 7) return {15, 0.02f, true};
  // The cast drops the half: charge 5 gives 7 shots.
  return {static_cast<int>(1.5 * charge), 0.03f, false};
}

float BurstSpawnDistance(const BurstPlan& plan, int finshCount) {
  return plan.close ? 0.4f : finshCount / 40.0f + 0.3f;
}

float BurstSpreadFactor(const BurstPlan& plan) { return plan.close ? 0.25f : 1.0f; }

}  // namespace halvion::weapons

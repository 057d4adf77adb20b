/*
 * Holds the arithmetic of turns, stages and rewards apart from the scene, so each result depends
 * only on the arguments. The two clear functions share ClearCommon and write straight into the
 * record; saving it is left to the caller. TurnOverdue keeps its memory in the caller's TurnWatch.
 */
#include "battle/director/battle_rules.h"

#include <algorithm>

#include "state/global_param.h"

namespace halvion::battle {

int NextTrunIndex(int trun, int maxTrun) { return maxTrun > 0 ? (trun + 1) % maxTrun : 0; }

Banner BannerFor(int trun, int maxTrun) {
  // The last slot is tested first, so with two slots index 1 is the enemy and not the wingman.
  if (trun == maxTrun - 1) return Banner::Enemy;
  return trun == 0 ? Banner::Player : Banner::Wingman;
}

int StepStage(int stage, int step, int maxstage) {
  if (maxstage < 1) return 1;
  int next = stage + step;
  if (next < 1) return maxstage;
  if (next > maxstage) return 1;
  return next;
}

int CountClearGold(int stage) { return stage * 100 + 300; }
int BossClearGold(int stage) { return stage * 10 + 300; }

StageReward RewardOfStage(int stage, int cha) {
  using K = StageReward::Kind;
  switch (stage) {
    case 3:
      return {K::Option, 1, 0};
    case 4:
      return cha == 5 ? StageReward{K::Option, 7, 0} : StageReward{};
    case 5:
      return {K::Option, 4, 0};
    case 6:
      return {K::Option, 2, 0};
    case 7:
      return {K::GoldCap, 0, 9000};
    case 8:
      return {K::Option, 3, 0};
    case 13:
      return {K::Option, 5, 0};
    case 15:
      return {K::GoldCap, 1, 90000};
    case 18:
      return cha == 10 ? StageReward{K::Option, 8, 0} : StageReward{};
    case 19:
      return {K::GoldCap, 2, 900000};
    case 20:
      return cha == 8 ? StageReward{K::Option, 9, 0} : StageReward{};
    case 22:
      return {K::Option, 6, 0};
    default:
      return {};
  }
}

namespace {
bool InSlots(int i) { return i >= 0 && i < GlobalParam::kSlots; }

void ClearCommon(GlobalParam& r, int stage, int gold) {
  r.getGold += gold;
  // getGold already holds what the battle collected, so the clear gold joins it before the total
  // is paid. The unlock increment below returns the machine that main::StartButton took.
  r.score += r.getGold;
  if (InSlots(stage)) r.clear[stage] = 1;
  if (InSlots(r.cha)) r.unlock[r.cha] += 1;
  r.optionObj.reset();
  r.scoreUnlock = 0;
}
}  // namespace

ClearResult ApplyCountClear(GlobalParam& r, int stage, const std::string& now) {
  // Must come first, because it zeroes scoreUnlock, which a cap reward then sets. Clearing stage 7
  // pays 1000 gold and raises the cap by 9000 once, as scoreLock[0] blocks a repeat.
  ClearCommon(r, stage, CountClearGold(stage));
  ClearResult result;
  StageReward reward = RewardOfStage(stage, r.cha);
  if (reward.kind == StageReward::Kind::Option && r.optionUnlock[reward.index] == 0) {
    r.optionUnlock[reward.index] = 1;
    result.optionIndex = reward.index;
  } else if (reward.kind == StageReward::Kind::GoldCap && r.scoreLock[reward.index] == 0) {
    r.scoreLock[reward.index] = 1;
    r.scoreUnlock = reward.amount;
    r.date = now;
    r.maxScore += reward.amount;
    result.capRaise = reward.amount;
  }
  r.clearCha = std::max(r.clearCha, stage);
  return result;
}

void ApplyBossClear(GlobalParam& r, int stage) {
  ClearCommon(r, stage, BossClearGold(stage));
  r.clearCha = std::max(r.clearCha, stage);
}

bool TurnOverdue(TurnWatch& watch, int trun, int apLeft, bool shotFlying, float dt) {
  if (watch.trun != trun) {
    watch = {trun, apLeft, 0, 0};
    return false;
  }
  // The length grows even while AP is spent or a shot flies, so a busy turn still meets the cap.
  watch.length += dt;
  if (apLeft != watch.apLeft || shotFlying)
    watch.idle = 0;
  else
    watch.idle += dt;
  watch.apLeft = apLeft;
  return watch.idle >= kIdleTurnSeconds || watch.length >= kTurnCapSeconds;
}

// Losing the wingman during enemy turn 2 of 3 slots gives index 1 of 2, still the enemy's.
Slots AfterWingmanLost(int maxTrun, int trun) { return {maxTrun - 1, trun > 0 ? trun - 1 : 0}; }

}  // namespace halvion::battle

#pragma once
// The director's numbers as plain functions: turn order, stage stepping, clear gold and the
// once-only stage rewards. The director gathers the values, calls these and applies the result.
#include <string>

#include "battle/units/unit_rules.h"

namespace halvion {

class GlobalParam;

namespace battle {

// The turn index after `trun` with `maxTrun` slots (player, wingman when present, enemies).
int NextTrunIndex(int trun, int maxTrun);

// Which banner a new turn index shows.
enum class Banner { Player, Wingman, Enemy };
Banner BannerFor(int trun, int maxTrun);

// Stage number stepped by -1 or +1, wrapping inside 1..maxstage.
int StepStage(int stage, int step, int maxstage);

// Gold of a clear by the kill count and of a clear by the last boss.
int CountClearGold(int stage);
int BossClearGold(int stage);

// The once-only reward of the last regular kill of a stage.
struct StageReward {
  enum class Kind { None, Option, GoldCap };
  Kind kind = Kind::None;
  int index = 0;   // optionUnlock / optionData index, or scoreLock index
  int amount = 0;  // gold-cap raise
  bool operator==(const StageReward&) const = default;
};
StageReward RewardOfStage(int stage, int cha);

// What a count clear did to the record (the results screen reads the record itself).
struct ClearResult {
  int optionIndex = -1;  // the special move unlocked now, -1 for none
  int capRaise = 0;      // the gold cap raised now, 0 for none
};
// Writes a clear of `stage` into the record: gold, cleared mark, the machine back in stock,
// the highest stage cleared, and (count clears only) the stage reward when not yet given.
// `now` is the record's date text for a gold-cap reward.
ClearResult ApplyCountClear(GlobalParam& record, int stage, const std::string& now);
void ApplyBossClear(GlobalParam& record, int stage);

// A turn the computer plays is bounded: it ends after kIdleTurnSeconds of game time in which
// the acting slot spent no AP and no shot flew, or after kTurnCapSeconds whatever happens. A
// unit that cannot spend its AP would otherwise hold the battle for ever.
constexpr float kIdleTurnSeconds = 5;
constexpr float kTurnCapSeconds = 120;
struct TurnWatch {
  int trun = -1;     // the turn watched; another index starts a new watch
  int apLeft = 0;    // AP of the acting slot at the last look
  float idle = 0;    // seconds without AP spent and without a shot in flight
  float length = 0;  // seconds since the turn began
};
// One look after `dt` seconds of play: true when the turn must end now.
bool TurnOverdue(TurnWatch& watch, int trun, int apLeft, bool shotFlying, float dt);

// The turn slots after the wingman is lost: one slot fewer, the index moved down (never below 0).
struct Slots {
  int maxTrun = 0;
  int trun = 0;
};
Slots AfterWingmanLost(int maxTrun, int trun);

}  // namespace battle
}  // namespace halvion

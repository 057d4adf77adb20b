#pragma once
// The rules of the stage objects, apart from the scene: which obstacle a name is, what a
// broken block costs, when labels and timed objects show, what a pickup pays.
#include <string_view>

namespace halvion::stage {

// What a shot's hit does to an obstacle, told by its object name.
enum class BlockKind {
  Solid,      // shots do nothing ("block1", "block16", walls of any other name)
  Breakable,  // "block0", "block6", "block7", "block15": destroyed, costs gold
  Bomb,       // "block8": turns into a player-side falling bomb
  Meteor,     // "blockMeteo", "blockMeteo2": counts its life down
  Mine,       // "bass": laid by the block-laying move, blown up
};
// A copy's "(Clone)" suffix is ignored.
BlockKind BlockKindOf(std::string_view name);
const char* BlockKindName(BlockKind kind);

// Gold a broken block costs; the total never goes below 0.
inline constexpr int kBreakCost = 10;
int ScoreAfterBreak(int score);

// A meteor block's life after a hit of `damege` points (positive): the hit wears it down, so
// scene values of `life` are positive and the block breaks at 0 or less.
int MeteorLifeAfterHit(int life, int damege);
bool MeteorBroken(int life);

// An obstacle's label, `seconds` after the obstacle's first frame: hidden 5 s, shown 0.5 s,
// hidden 0.5 s, shown 4 s, then hidden for good.
bool LabelShown(float seconds);
inline constexpr float kLabelDone = 10;

// A timed object shows `startTime` seconds after the battle starts and stays `time` seconds.
bool TimeLostShown(float sinceStart, float startTime, float time);

// Gold a coin pickup of kind `coinType` adds to the battle's reward.
int CoinGold(int coinType);
// Life a repair pickup gives back.
inline constexpr int kRepairAmount = 200;

}  // namespace halvion::stage

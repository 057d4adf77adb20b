/*
 * Holds the stage rules as plain functions of their arguments, with no scene access and no stored
 * state, so equal input gives equal results.
 */
#include "battle/stage/stage_rules.h"

#include <algorithm>
#include <array>

namespace halvion::stage {

namespace {
// Only one suffix at the very end is cut: "block8(Clone)" becomes "block8", while
// "block8(Clone)(Clone)" keeps one and would count as Solid.
std::string_view WithoutClone(std::string_view name) {
  constexpr std::string_view kClone = "(Clone)";
  if (name.size() >= kClone.size() && name.substr(name.size() - kClone.size()) == kClone)
    name.remove_suffix(kClone.size());
  return name;
}
}  // namespace

BlockKind BlockKindOf(std::string_view name) {
  // The names must match exactly, case included; whatever is not listed falls through to Solid.
  name = WithoutClone(name);
  if (name == "block0" || name == "block6" || name == "block7" || name == "block15")
    return BlockKind::Breakable;
  if (name == "block8") return BlockKind::Bomb;
  if (name == "blockMeteo" || name == "blockMeteo2") return BlockKind::Meteor;
  if (name == "bass") return BlockKind::Mine;
  return BlockKind::Solid;
}

const char* BlockKindName(BlockKind kind) {
  switch (kind) {
    case BlockKind::Breakable:
      return "breakable";
    case BlockKind::Bomb:
      return "bomb";
    case BlockKind::Meteor:
      return "meteor";
    case BlockKind::Mine:
      return "mine";
    case BlockKind::Solid:
      break;
  }
  return "solid";
}

int ScoreAfterBreak(int score) { return std::max(0, score - kBreakCost); }

int MeteorLifeAfterHit(int life, int damege) { return life - damege; }
bool MeteorBroken(int life) { return life <= 0; }

// Both spans include their start and leave out their end: 5.0 shows, 5.5 hides, 6.0 shows and 10
// hides.
bool LabelShown(float s) { return (s >= 5.0f && s < 5.5f) || (s >= 6.0f && s < kLabelDone); }

bool TimeLostShown(float sinceStart, float startTime, float time) {
  return sinceStart >= startTime && sinceStart < startTime + time;
}

int CoinGold(int coinType) {
  // Bronze, silver, gold.
  constexpr std::array<int, 3> kGold{50, 100, 300};
  // Kinds outside the table are pulled to its nearest end: -1 pays 50 and 7 pays 300.
  return kGold[static_cast<size_t>(std::clamp(coinType, 0, static_cast<int>(kGold.size()) - 1))];
}

}  // namespace halvion::stage

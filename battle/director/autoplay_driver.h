#pragma once
// Self-play across scenes: in the battle scene's stage select it starts the stage, the units
// of the player's side play under the AI, and on a result scene it notes the outcome and,
// when told to, ends the run there. A battle in which no life changes for kStalemateRounds
// whole rounds ends as "stalemate"; any message box it meets is read to its end. In a
// campaign it picks the first stage not yet cleared (the last stage once all are) and keeps
// a line per battle fought.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class World;
class main;
class baseUnit;

class AutoplayDriver : public Component {
 public:
  // Whole rounds (every slot has had its turn) without a life changing before self-play
  // gives the battle up.
  static constexpr int kStalemateRounds = 20;
  // Rounds in which no enemy lost life before the player's craft closes in: it then wants its
  // target at half the distance ahead, down to kNearestRange; a weakened enemy it still cannot
  // finish from there it rams, which captures it.
  static constexpr int kMissRounds = 3;
  static constexpr float kNearestRange = 0.75f;

  std::optional<int> stage;  // the stage to start; the stage select's own choice when empty
  bool campaign = false;     // without a stage: the first stage not yet cleared
  bool quitAtResult = false;
  float resultSeconds = 1;  // shown this long before the run ends

  // What the run came to: "clear", "defeat", "stalemate" or empty while the battle goes on.
  std::string outcome;
  int outcomeStage = 0;
  double battleSeconds = 0;  // game time from the battle's start to its result scene
  uint64_t battleFrames = 0;

  // One battle fought: its stage, the aircraft flown, how it ended, its game seconds and the
  // player's turns begun; the reward a clear paid, the gold held and the gold cap as the result
  // opened.
  struct Battle {
    int stage = 0;
    int aircraft = 0;
    std::string outcome;
    double gameSeconds = 0;
    int turns = 0;
    int reward = 0;
    int gold = 0;
    int maxScore = 0;   // the gold cap as the result opened
    int startGold = 0;  // the gold held as the battle began (crates broken cost from it)
  };
  std::vector<Battle> battles;

  // The stage a campaign plays next: the first of 1..maxstage whose flag in `cleared` is 0,
  // maxstage when all are cleared (1 when there are no stages).
  template <typename Flags>
  static int NextStage(const Flags& cleared, int maxstage) {
    for (int s = 1; s <= maxstage && s < static_cast<int>(cleared.size()); ++s)
      if (cleared[static_cast<size_t>(s)] == 0) return s;
    return maxstage < 1 ? 1 : maxstage;
  }

  void Update() override;
  nlohmann::json ToJson() const;

  // Puts one driver on a persistent object of the world and the AI on the player's side.
  static AutoplayDriver& Install(World& world);
  static AutoplayDriver* Find(World& world);

 private:
  void WatchStalemate(const main& d);
  void CloseIn(const main& d);
  void Finish(const std::string& how);
  void CloseMessageBoxes();
  std::string scene_;
  int lastTrun_ = -1;       // the turn index at the last frame
  double roundLives_ = -1;  // sum of the roster's lives when the round began
  int quietRounds_ = 0;     // whole rounds since a life last changed
  int turns_ = 0;           // the player's turns begun in this battle
  int aircraft_ = 0;        // the aircraft flown in this battle
  // The enemies' lives as the player's last turn began, to tell whether the round hurt them.
  std::vector<std::pair<Ref<baseUnit>, float>> enemyLives_;
  int missRounds_ = 0;    // rounds since an enemy last lost life
  bool givenUp_ = false;  // a stalemate ended the battle; waits for the stage select
  int sceneFrames_ = 0;
  bool started_ = false;
  double startTime_ = 0;
  int startGold_ = 0;  // the record's gold as the running battle began
  uint64_t startFrame_ = 0;
  double resultTime_ = 0;
};

}  // namespace halvion

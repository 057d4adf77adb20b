#pragma once
// A new player's first battle: on the player's turns a finger shows, one step at a time, how
// to thrust (a drag in the lower left), fire, take a stance and end the turn; each step leaves
// when the player does it. A tap on the skip arrow (or Backspace) ends it at once. It never
// stops the battle, and it is shown once: the store key kStoreKey is set when it ends.
// Self-play never sees it.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {
class ball;
class TextMesh;
class yubi;
class World;

class firstBattleGuide : public Component {
 public:
  // Set to 1 in the preference store once the guide has ended (done or skipped).
  static constexpr const char* kStoreKey = "firstBattleGuide";
  enum Step { Waiting = 0, Thrust = 1, Fire = 2, Stance = 3, TurnEnd = 4, Done = 5 };

  int step = Waiting;
  bool skipped = false;
  int stepsShown = 0;  // steps that appeared on screen

  static const char* StepName(int step);

  void Start() override;
  void Update() override;

 private:
  void Enter(int next, ball& craft);
  void Finish(bool skip);
  void Show(bool on);
  bool StepDone(ball& craft);
  Vector3 Target(int s) const;
  // Puts the skip arrow and the step's line where the view's shape wants them; unless
  // `always`, only when the view changed since.
  void Place(bool always);

  Ref<GameObject> finger_, skip_, text_;
  float moveMark_ = 0;  // the craft's move clock when the thrust step began
  bool shown_ = false;
  Vector2 placedFor_{-1, -1};  // the interface view's half sizes last placed for
};

// The guide's part of the --dump: its step, the steps shown, whether it was skipped and the
// store key; the key alone outside a battle.
nlohmann::json FirstBattleGuideDump(World& world);

}  // namespace halvion

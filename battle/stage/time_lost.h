#pragma once
// A timed object of a stage: hidden until `startTime` seconds of battle have passed, then
// shown for `time` seconds and switched off. `effect` picks how it moves in (1 shrinks from
// double size, 2-4 sway from side to side).
#include "platform/content/registry.h"
#include "platform/scene/component.h"

namespace halvion {

class TimeLost : public Component {
 public:
  // Its content fields, for the component registry.
  static void Bind(ComponentRegistry& registry);
  float startTime = 0;  // seconds after the battle starts before it shows
  float time = 3.1f;    // seconds it stays
  int effect = 0;       // entry movement, 1-4; others none

  enum class State { Waiting, Shown, Gone };
  State state() const { return state_; }
  static const char* StateName(State s);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowRenderers(bool on);
  Routine Appear();
  bool started_ = false;
  State state_ = State::Waiting;
};

}  // namespace halvion

#pragma once
// Held, pressed-this-frame and released-this-frame for every key code.
//
// A code can be held by several holders at once (the keyboard, two pads, a mouse and a finger
// for the primary button); it is held while any of them holds it, pressed in the frame the
// first one takes it and released in the frame the last one lets go.
//
// A press and a release in the same frame: the code reads as pressed and held in that frame
// and as released in the next, so a tap shorter than a frame is never lost.
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/input/key_code.h"

namespace halvion {

class ButtonStates {
 public:
  // The start of a frame: last frame's edges are cleared and held-over releases happen.
  void BeginFrame();
  void Press(KeyCode code, int64_t holder = 0);
  void Release(KeyCode code, int64_t holder = 0);
  // Lets go of everything a holder holds (a pad unplugged).
  void ReleaseAll(int64_t holder);

  bool Held(KeyCode code) const;
  bool Down(KeyCode code) const { return down_.count(code) > 0; }
  bool Up(KeyCode code) const { return up_.count(code) > 0; }
  bool AnyHeld() const { return !holds_.empty(); }
  bool AnyDown() const { return !down_.empty(); }

 private:
  using Hold = std::pair<KeyCode, int64_t>;
  void ReleaseNow(const Hold& hold);

  std::map<Hold, bool> holds_;  // value: taken in this frame
  std::map<KeyCode, int> holders_;
  std::vector<Hold> heldOver_;  // releases of holds taken in the same frame
  std::set<KeyCode> down_, up_;
};

}  // namespace halvion

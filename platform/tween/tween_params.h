#pragma once
// How a tween runs: its length, delay, curve, looping and the callbacks it makes.
//   Tween::ScaleTo(button, {1, 1, 1}, {.time = 0.1f, .easetype = EaseType::easeInOutBounce});
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tween/easing.h"

namespace halvion {

enum class LoopType {
  none,      // runs once, applies the end value and completes
  loop,      // jumps back to the start value at the end of every cycle; never completes
  pingPong,  // runs forward and back again, over and over; never completes
};

namespace Looping {
// "none", "loop", "pingPong" (letter case ignored).
std::optional<LoopType> Find(std::string_view name);
std::string_view Name(LoopType type);
}  // namespace Looping

struct TweenParams {
  float time = 1;   // seconds of one cycle; 0 or less applies the end value at the first step
  float delay = 0;  // seconds before the tween begins (only once, not before every cycle)
  EaseType easetype = kDefaultEase;
  LoopType looptype = LoopType::none;
  bool islocal = false;          // moves and rotations work on the local values, not the world ones
  bool ignoreTimeScale = false;  // runs on unscaled time (keeps going while the game is paused)
  bool includeChildren = true;   // colour and alpha tweens also change the object's children
  bool moveToPath = true;        // a path starts from where the object is, then runs through the points
  std::string name{};            // for Tween::Stop(object, name)

  std::function<void()> onStart{};     // after the delay, when the start values are taken
  std::function<void()> onUpdate{};    // after every step's value is applied
  std::function<void()> onComplete{};  // once, after the final value (never for loop / pingPong)
  std::function<void()> onLoop{};      // loop / pingPong: at the end of every cycle (each way for pingPong)
};

}  // namespace halvion

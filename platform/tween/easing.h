#pragma once
// Easing curves: how a tween's value moves from its start to its end over time t in 0..1.
// Every curve is start + (end - start) * shape(t), so it holds for any start and end,
// including end < start. The shapes are the usual Penner ones (written out in easing.cpp).
#include <optional>
#include <string_view>

namespace halvion {

// The names are the ones the game's scenes and code use.
enum class EaseType {
  linear,
  spring,
  easeInQuad,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
  // A decaying wobble that starts and ends at the start value (shakes and punches).
  punch,
};

// The easing a tween gets when it names none.
inline constexpr EaseType kDefaultEase = EaseType::easeOutExpo;

namespace Easing {

// The value at t; t is clamped to 0..1. Every curve except punch is exactly start at
// t = 0 and exactly end at t = 1. Back and elastic curves overshoot in between.
float Ease(EaseType type, float start, float end, float t);
// The curve's shape alone: Ease(type, 0, 1, t).
double Shape(EaseType type, double t);
// The punch wobble for an amplitude: 0 at t = 0 and t = 1, largest just after the start.
float Punch(float amplitude, float t);

// The curve for a name as the game spells it ("easeOutBounce"); letter case is ignored.
std::optional<EaseType> Find(std::string_view name);
// Like Find, but an unknown name logs a warning and gives linear, so a typo in content
// still moves the object instead of stopping the scene.
EaseType FromName(std::string_view name);
std::string_view Name(EaseType type);

}  // namespace Easing
}  // namespace halvion

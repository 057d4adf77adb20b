/*
 * Computes tween values from a curve type and a time, in double until the final rounding to float.
 * Ease scales the result of Shape between start and end; Shape fixes both ends and leaves the
 * inside to Inner, which holds one formula per curve. Punch takes its own path through PunchShape,
 * since it ends where it began. The table kNames links types and spellings for Find and Name, so a
 * new curve needs an entry there as well as a case in Inner.
 */
#include "platform/tween/easing.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/log.h"

namespace halvion::Easing {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Overshoot of the back curves (about 10 %), as in Penner's equations.
constexpr double kBackOvershoot = 1.70158;
// The in-out back curve overshoots by the same 10 % on each half.
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;
// Period of the elastic wobble as a fraction of the tween; in-out uses a longer one.
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticInOutPeriod = 0.45;

double OutBounce(double t) {
  // Four falling parabolas, each bounce lower than the last.
  constexpr double k = 7.5625;
  // k is d squared, so the first parabola reaches exactly 1 at t = 1/d. Changing one without the
  // other would make the curve jump between bounces.
  constexpr double d = 2.75;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    // Measures t from the middle of this bounce, where the curve dips to 0.75. At either edge,
    // 0.5/d away, k * t * t is 0.25 and the value is back at 1. The next two bounces work the same
    // way with dips to 0.9375 and 0.984375.
    t -= 1.5 / d;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return k * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return k * t * t + 0.984375;
}

double InBounce(double t) { return 1 - OutBounce(1 - t); }

// The shift by a quarter period makes the sine -1 at t = 0, which lets easeOutElastic start at -1
// + 1 = 0 and the halves of the in-out curve meet at 0.5.
double Elastic(double t, double period) { return std::sin((t - period / 4) * (2 * kPi) / period); }

// Both extra terms shrink with 1 - t, so the curve arrives at 1. Needs t <= 1: pow of a negative
// base with the exponent 2.2 is NaN.
double Spring(double t) {
  // Overshoots, swings back and settles on the end value.
  return (std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
}

// Has its own end checks because Punch calls it without going through Shape. A quarter period in,
// at t = 0.075, the sine is 1 and the decay 2^-0.75, so the shape is about 0.59; the wobble stays
// below the full amplitude.
double PunchShape(double t) {
  if (t <= 0 || t >= 1) return 0;
  return std::pow(2.0, -10 * t) * std::sin(t * (2 * kPi) / kElasticPeriod);
}

// Shape of each curve inside (0, 1); the ends are fixed by Shape().
double Inner(EaseType type, double t) {
  switch (type) {
    case EaseType::linear:
      return t;
    case EaseType::spring:
      return Spring(t);
    case EaseType::easeInQuad:
      return t * t;
    case EaseType::easeOutQuad:
      return t * (2 - t);
    case EaseType::easeInOutQuad:
      // Two half-size copies of the curve, the second turned around, meet at 0.5: t = 0.25 gives
      // 0.125 and t = 0.75 gives 0.875. The factor is 2^(power - 1), hence 4, 8 and 16 in the
      // higher powers below.
      return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case EaseType::easeInCubic:
      return t * t * t;
    case EaseType::easeOutCubic:
      return 1 - std::pow(1 - t, 3);
    case EaseType::easeInOutCubic:
      return t < 0.5 ? 4 * t * t * t : 1 - 4 * std::pow(1 - t, 3);
    case EaseType::easeInQuart:
      return std::pow(t, 4);
    case EaseType::easeOutQuart:
      return 1 - std::pow(1 - t, 4);
    case EaseType::easeInOutQuart:
      return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(1 - t, 4);
    case EaseType::easeInQuint:
      return std::pow(t, 5);
    case EaseType::easeOutQuint:
      return 1 - std::pow(1 - t, 5);
    case EaseType::easeInOutQuint:
      return t < 0.5 ? 16 * std::pow(t, 5) : 1 - 16 * std::pow(1 - t, 5);
    case EaseType::easeInSine:
      return 1 - std::cos(t * kPi / 2);
    case EaseType::easeOutSine:
      return std::sin(t * kPi / 2);
    case EaseType::easeInOutSine:
      return 0.5 * (1 - std::cos(kPi * t));
    case EaseType::easeInExpo:
      // Near t = 0 this is about 2^-10, not 0, and easeOutExpo misses 1 by as much at the other
      // end. Shape supplies the exact end values.
      return std::pow(2.0, 10 * (t - 1));
    case EaseType::easeOutExpo:
      return 1 - std::pow(2.0, -10 * t);
    case EaseType::easeInOutExpo:
      return t < 0.5 ? 0.5 * std::pow(2.0, 20 * t - 10) : 1 - 0.5 * std::pow(2.0, 10 - 20 * t);
    case EaseType::easeInCirc:
      return 1 - std::sqrt(1 - t * t);
    case EaseType::easeOutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case EaseType::easeInOutCirc:
      return t < 0.5 ? 0.5 * (1 - std::sqrt(1 - 4 * t * t))
                     : 0.5 * (std::sqrt(1 - std::pow(2 * t - 2, 2)) + 1);
    case EaseType::easeInBounce:
      return InBounce(t);
    case EaseType::easeOutBounce:
      return OutBounce(t);
    case EaseType::easeInOutBounce:
      return t < 0.5 ? 0.5 * InBounce(2 * t) : 0.5 * OutBounce(2 * t - 1) + 0.5;
    case EaseType::easeInBack: {
      constexpr double s = kBackOvershoot;
      // Negative while t < s / (s + 1), about 0.63, with its lowest point near -0.1 at t = 0.42;
      // this is the pull back before the move.
      return t * t * ((s + 1) * t - s);
    }
    case EaseType::easeOutBack: {
      constexpr double s = kBackOvershoot;
      double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case EaseType::easeInOutBack: {
      constexpr double s = kBackInOutOvershoot;
      double u = 2 * t;
      if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
      // The second half runs from u = -1 to 0. At the joint both formulas give 0.5, whatever s is.
      u -= 2;
      return 0.5 * (u * u * ((s + 1) * u + s) + 2);
    }
    case EaseType::easeInElastic:
      return -std::pow(2.0, 10 * (t - 1)) * Elastic(t - 1, kElasticPeriod);
    case EaseType::easeOutElastic:
      return std::pow(2.0, -10 * t) * Elastic(t, kElasticPeriod) + 1;
    case EaseType::easeInOutElastic: {
      // Puts the middle of the tween at u = 0, where the swing is largest; it dies away towards
      // both ends.
      double u = 2 * t - 1;
      if (u < 0) return -0.5 * std::pow(2.0, 10 * u) * Elastic(u, kElasticInOutPeriod);
      return 0.5 * std::pow(2.0, -10 * u) * Elastic(u, kElasticInOutPeriod) + 1;
    }
    case EaseType::punch:
      return PunchShape(t);
  }
  return t;
}

// The size must match the number of entries. A larger one would leave blank entries at the end,
// and Find would then accept an empty name as linear.
constexpr std::array<std::pair<EaseType, std::string_view>, 33> kNames{{
    {EaseType::linear, "linear"},
    {EaseType::spring, "spring"},
    {EaseType::easeInQuad, "easeInQuad"},
    {EaseType::easeOutQuad, "easeOutQuad"},
    {EaseType::easeInOutQuad, "easeInOutQuad"},
    {EaseType::easeInCubic, "easeInCubic"},
    {EaseType::easeOutCubic, "easeOutCubic"},
    {EaseType::easeInOutCubic, "easeInOutCubic"},
    {EaseType::easeInQuart, "easeInQuart"},
    {EaseType::easeOutQuart, "easeOutQuart"},
    {EaseType::easeInOutQuart, "easeInOutQuart"},
    {EaseType::easeInQuint, "easeInQuint"},
    {EaseType::easeOutQuint, "easeOutQuint"},
    {EaseType::easeInOutQuint, "easeInOutQuint"},
    {EaseType::easeInSine, "easeInSine"},
    {EaseType::easeOutSine, "easeOutSine"},
    {EaseType::easeInOutSine, "easeInOutSine"},
    {EaseType::easeInExpo, "easeInExpo"},
    {EaseType::easeOutExpo, "easeOutExpo"},
    {EaseType::easeInOutExpo, "easeInOutExpo"},
    {EaseType::easeInCirc, "easeInCirc"},
    {EaseType::easeOutCirc, "easeOutCirc"},
    {EaseType::easeInOutCirc, "easeInOutCirc"},
    {EaseType::easeInBounce, "easeInBounce"},
    {EaseType::easeOutBounce, "easeOutBounce"},
    {EaseType::easeInOutBounce, "easeInOutBounce"},
    {EaseType::easeInBack, "easeInBack"},
    {EaseType::easeOutBack, "easeOutBack"},
    {EaseType::easeInOutBack, "easeInOutBack"},
    {EaseType::easeInElastic, "easeInElastic"},
    {EaseType::easeOutElastic, "easeOutElastic"},
    {EaseType::easeInOutElastic, "easeInOutElastic"},
    {EaseType::punch, "punch"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

double Shape(EaseType type, double t) {
  // Comes before the end checks because punch is 0, not 1, at t = 1.
  if (type == EaseType::punch) return PunchShape(t);
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  return Inner(type, t);
}

float Ease(EaseType type, float start, float end, float t) {
  double s = Shape(type, t);
  // The ends are returned as given, so no rounding can shift them. Otherwise, from 20 to 10 with
  // easeOutQuad at t = 0.5, the shape is 0.75 and the result 12.5.
  if (s == 0) return start;
  if (s == 1) return end;
  return static_cast<float>(start + (static_cast<double>(end) - start) * s);
}

float Punch(float amplitude, float t) { return static_cast<float>(amplitude * PunchShape(t)); }

std::optional<EaseType> Find(std::string_view name) {
  for (const auto& [type, spelled] : kNames)
    if (SameIgnoringCase(spelled, name)) return type;
  return std::nullopt;
}

EaseType FromName(std::string_view name) {
  if (auto type = Find(name)) return *type;
  Log::Warning("unknown easing \"" + std::string(name) + "\"; using linear");
  return EaseType::linear;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view Name(EaseType type) {
  for (const auto& [t, spelled] : kNames)
    if (t == type) return spelled;
  return "linear";
}

}  // namespace halvion::Easing

#pragma once
// What a tween changes on its object. The Tweens system owns the clock (delay, looping,
// callbacks); an action only takes its start values and applies a value for a progress.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/tween/easing.h"

namespace halvion {

class GameObject;

// Target values per axis; an axis left empty is not touched, so other code may drive it.
//   Tween::MoveTo(banner, Axes{.x = 10}, params);
struct Axes {
  std::optional<float> x{}, y{}, z{};
  static Axes All(Vector3 v) { return {v.x, v.y, v.z}; }
  bool operator==(const Axes&) const = default;
};

// Target channels of a colour; an empty channel keeps its value (an alpha tween sets only a).
struct ColorChannels {
  std::optional<float> r{}, g{}, b{}, a{};
  bool operator==(const ColorChannels&) const = default;
};

// Tweens of one kind and method on one object replace each other (see Tweens).
enum class TweenKind { move, scale, rotate, color, value, shake, punch };

class TweenAction {
 public:
  TweenAction(TweenKind kind, std::string method) : kind_(kind), method_(std::move(method)) {}
  virtual ~TweenAction() = default;

  // Takes the start values from the object (after the delay).
  virtual void Begin(GameObject& object) = 0;
  // Applies the value at linear progress p (0..1) of the current cycle.
  virtual void Apply(GameObject& object, float p, EaseType ease) = 0;
  // The last step of a tween that completes; most actions apply the end value.
  virtual void Finish(GameObject& object, EaseType ease) { Apply(object, 1, ease); }

  TweenKind kind() const { return kind_; }
  const std::string& method() const { return method_; }
  // The request as numbers, to tell an identical request from a changed one.
  virtual std::vector<float> Request() const = 0;

 private:
  TweenKind kind_;
  std::string method_;
};

// Axes into a comparable list: a flag and a value for each axis.
std::vector<float> AxesRequest(const Axes& axes);

namespace TweenActions {
enum class Mode { to, from, by };
// Position; `by` adds the amount along the world (or, islocal, the parent's) axes.
std::unique_ptr<TweenAction> Move(Axes target, Mode mode, bool local);
// Local scale; `by` multiplies the current scale.
std::unique_ptr<TweenAction> Scale(Axes target, Mode mode);
// Heading in degrees about z; `to` turns the short way round, `by` turns by the amount.
std::unique_ptr<TweenAction> Rotate(float degrees, Mode mode, bool local);
// Every ITweenColor component of the object (and its children when includeChildren).
std::unique_ptr<TweenAction> Color(ColorChannels target, bool includeChildren);
std::unique_ptr<TweenAction> Value(float from, float to, std::function<void(float)> onValue);
// Random offsets up to `amount` on each axis with a non-zero amount, shrinking to nothing
// over the cycle; the object is back at rest at the end.
std::unique_ptr<TweenAction> ShakePosition(Vector3 amount, bool local);
std::unique_ptr<TweenAction> ShakeRotation(float degrees, bool local);
std::unique_ptr<TweenAction> ShakeScale(Vector3 amount);
// A decaying wobble of `amount` away from rest and back.
std::unique_ptr<TweenAction> PunchPosition(Vector3 amount, bool local);
std::unique_ptr<TweenAction> PunchScale(Vector3 amount);
// Along a centripetal Catmull-Rom curve through the points at constant speed (see tween_path.h).
std::unique_ptr<TweenAction> Path(std::vector<Vector3> points, bool local, bool fromCurrentPosition);
}  // namespace TweenActions

}  // namespace halvion

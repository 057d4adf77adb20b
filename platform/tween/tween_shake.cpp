// Shake and punch tweens: offsets around a rest value that die away over the cycle.
#include <cmath>

#include "platform/random.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_action.h"

namespace halvion {
namespace {

// Which transform value a shake or punch moves.
enum class Channel { position, localPosition, rotation, localRotation, scale };

// Rotations travel in z with x and y at 0, so the tweens below can treat every channel as three
// axes.
Vector3 Read(GameObject& o, Channel c) {
  Transform& t = o.transform();
  switch (c) {
    case Channel::position:
      return t.position();
    case Channel::localPosition:
      return t.localPosition;
    case Channel::rotation:
      return {0, 0, t.rotation()};
    case Channel::localRotation:
      return {0, 0, t.localRotation};
    case Channel::scale:
      return t.localScale;
  }
  return {};
}

// The counterpart of Read: for the two rotation channels only z is used, and the rest of the
// vector is dropped.
void Write(GameObject& o, Channel c, Vector3 v) {
  Transform& t = o.transform();
  switch (c) {
    case Channel::position:
      t.SetPosition(v);
      break;
    case Channel::localPosition:
      t.localPosition = v;
      break;
    case Channel::rotation:
      t.SetRotation(v.z);
      break;
    case Channel::localRotation:
      t.localRotation = v.z;
      break;
    case Channel::scale:
      t.localScale = v;
      break;
  }
}

// Moves a channel around the value it had at Begin. Subclasses supply only Offset; the axes with a
// zero amount are left alone throughout, so another tween or the game may drive them meanwhile.
class OffsetTween : public TweenAction {
 public:
  OffsetTween(TweenKind kind, std::string method, Vector3 amount, Channel channel)
      : TweenAction(kind, std::move(method)), amount_(amount), channel_(channel) {}

  // Read once for the whole tween. Later cycles of a loop use the same rest value.
  void Begin(GameObject& object) override { rest_ = Read(object, channel_); }

  void Apply(GameObject& object, float p, EaseType) override {
    // Starts from the live value so that the write below puts back unmoved axes as they are now,
    // not as they were at Begin.
    Vector3 v = Read(object, channel_);
    float* axis[3] = {&v.x, &v.y, &v.z};
    const float amount[3] = {amount_.x, amount_.y, amount_.z};
    const float rest[3] = {rest_.x, rest_.y, rest_.z};
    // Each offset is added to the rest value and not to the current one, so offsets do not pile up
    // from step to step.
    for (int i = 0; i < 3; ++i)
      if (amount[i] != 0) *axis[i] = rest[i] + Offset(amount[i], p);
    Write(object, channel_, v);
  }

  // Back at rest on the axes the tween moved.
  void Finish(GameObject& object, EaseType) override {
    Vector3 v = Read(object, channel_);
    if (amount_.x != 0) v.x = rest_.x;
    if (amount_.y != 0) v.y = rest_.y;
    if (amount_.z != 0) v.z = rest_.z;
    Write(object, channel_, v);
  }

  // The channel is part of the values, so a local and a world shake of equal amount count as
  // different requests, although both have the method "position".
  std::vector<float> Request() const override {
    return {amount_.x, amount_.y, amount_.z, static_cast<float>(channel_)};
  }

 protected:
  // The distance from rest on one axis at progress p. It is called only for axes whose amount is
  // not 0.
  virtual float Offset(float amount, float p) const = 0;

 private:
  Vector3 amount_;
  Channel channel_;
  Vector3 rest_;
};

class Shake : public OffsetTween {
 public:
  using OffsetTween::OffsetTween;

 protected:
  // A fresh random offset every step, its range shrinking linearly to nothing.
  float Offset(float amount, float p) const override {
    // The absolute value keeps the lower bound below the upper one for negative amounts. An amount
    // of -2 at p = 0.75 gives a range of 0.5, so the offset lies between -0.5 and 0.5.
    float range = std::fabs(amount) * (1 - p);
    return Random::Range(-range, range);
  }
};

class Punch : public OffsetTween {
 public:
  using OffsetTween::OffsetTween;

 protected:
  // Depends only on the amount and the progress, with no random part, so the same p gives the same
  // offset.
  float Offset(float amount, float p) const override { return Easing::Punch(amount, p); }
};

Channel PositionChannel(bool local) { return local ? Channel::localPosition : Channel::position; }
Channel RotationChannel(bool local) { return local ? Channel::localRotation : Channel::rotation; }

}  // namespace

namespace TweenActions {
std::unique_ptr<TweenAction> ShakePosition(Vector3 amount, bool local) {
  return std::make_unique<Shake>(TweenKind::shake, "position", amount, PositionChannel(local));
}
std::unique_ptr<TweenAction> ShakeRotation(float degrees, bool local) {
  // Only z carries an amount, which matches the way Read and Write map rotations.
  return std::make_unique<Shake>(TweenKind::shake, "rotation", Vector3{0, 0, degrees},
                                 RotationChannel(local));
}
std::unique_ptr<TweenAction> ShakeScale(Vector3 amount) {
  return std::make_unique<Shake>(TweenKind::shake, "scale", amount, Channel::scale);
}
std::unique_ptr<TweenAction> PunchPosition(Vector3 amount, bool local) {
  return std::make_unique<Punch>(TweenKind::punch, "position", amount, PositionChannel(local));
}
std::unique_ptr<TweenAction> PunchScale(Vector3 amount) {
  return std::make_unique<Punch>(TweenKind::punch, "scale", amount, Channel::scale);
}
}  // namespace TweenActions

}  // namespace halvion

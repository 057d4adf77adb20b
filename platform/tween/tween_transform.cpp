// Move, scale and rotate tweens.
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/tween/tween_action.h"

namespace halvion {

// Each axis gives a flag and a value, so an axis that was not asked for differs from one asked to
// go to 0. With x = 5 and z = 0 the result is {1, 5, 0, 0, 1, 0}.
std::vector<float> AxesRequest(const Axes& axes) {
  std::vector<float> out;
  for (const auto& axis : {axes.x, axes.y, axes.z}) {
    out.push_back(axis ? 1.0f : 0.0f);
    out.push_back(axis.value_or(0));
  }
  return out;
}

namespace {
using Mode = TweenActions::Mode;

// The name becomes the action's method, which Tweens::Replace compares. A move "to" and a move
// "by" therefore run side by side instead of replacing each other.
const char* MethodName(Mode mode) {
  switch (mode) {
    case Mode::to:
      return "to";
    case Mode::from:
      return "from";
    case Mode::by:
      return "by";
  }
  return "to";
}

// Start and end of each axis the request names.
struct AxisSpan {
  bool used = false;
  float from = 0, to = 0;
};

// Shared by move and scale: Begin fixes a start and an end for each requested axis, and Apply
// eases between them. Subclasses say which value is read and written and how a `by` amount is
// combined.
class AxesTween : public TweenAction {
 public:
  AxesTween(TweenKind kind, Axes target, Mode mode, bool local)
      : TweenAction(kind, MethodName(mode)), local_(local), target_(target), mode_(mode) {}

  void Begin(GameObject& object) override {
    Vector3 now = Read(object);
    const std::optional<float>* target[3] = {&target_.x, &target_.y, &target_.z};
    float current[3] = {now.x, now.y, now.z};
    for (int i = 0; i < 3; ++i) {
      // An axis without a target keeps used = false, and Apply passes over it.
      if (!*target[i]) continue;
      float value = **target[i];
      AxisSpan& span = spans_[i];
      span.used = true;
      switch (mode_) {
        case Mode::to:
          span = {true, current[i], value};
          break;
        case Mode::from:
          span = {true, value, current[i]};
          break;
        case Mode::by:
          // The end is fixed here, once. From 3, a `by` of 2 ends at 5 for a move and at 6 for a
          // scale.
          span = {true, current[i], Combine(current[i], value)};
          break;
      }
    }
  }

  void Apply(GameObject& object, float p, EaseType ease) override {
    // Read afresh each step, so axes outside the request keep changes made elsewhere since the
    // last step.
    Vector3 v = Read(object);
    float* axis[3] = {&v.x, &v.y, &v.z};
    for (int i = 0; i < 3; ++i)
      if (spans_[i].used) *axis[i] = Easing::Ease(ease, spans_[i].from, spans_[i].to, p);
    Write(object, v);
  }

  std::vector<float> Request() const override {
    auto r = AxesRequest(target_);
    r.push_back(local_ ? 1.0f : 0.0f);
    return r;
  }

 protected:
  virtual Vector3 Read(GameObject& object) const = 0;
  virtual void Write(GameObject& object, Vector3 v) const = 0;
  // How a `by` amount meets the current value.
  virtual float Combine(float current, float amount) const = 0;
  bool local_;

 private:
  Axes target_;
  Mode mode_;
  AxisSpan spans_[3];
};

class MoveTween : public AxesTween {
 public:
  MoveTween(Axes target, Mode mode, bool local) : AxesTween(TweenKind::move, target, mode, local) {}

 protected:
  Vector3 Read(GameObject& o) const override {
    return local_ ? o.transform().localPosition : o.transform().position();
  }
  void Write(GameObject& o, Vector3 v) const override {
    if (local_)
      o.transform().localPosition = v;
    else
      o.transform().SetPosition(v);
  }
  float Combine(float current, float amount) const override { return current + amount; }
};

class ScaleTween : public AxesTween {
 public:
  // Scale has no world variant here: local_ is fixed to true, and Read and Write do not look at
  // it.
  ScaleTween(Axes target, Mode mode) : AxesTween(TweenKind::scale, target, mode, true) {}

 protected:
  Vector3 Read(GameObject& o) const override { return o.transform().localScale; }
  void Write(GameObject& o, Vector3 v) const override { o.transform().localScale = v; }
  // The amount is a factor, so 1 leaves the scale as it is.
  float Combine(float current, float factor) const override { return current * factor; }
};

// Eases a single angle in degrees. Only `to` picks the shorter direction; `from` and `by` use the
// angles as given.
class RotateTween : public TweenAction {
 public:
  RotateTween(float degrees, Mode mode, bool local)
      : TweenAction(TweenKind::rotate, MethodName(mode)), degrees_(degrees), mode_(mode), local_(local) {}

  void Begin(GameObject& object) override {
    float now = Read(object);
    switch (mode_) {
      case Mode::to: {
        // The short way round: the difference wrapped into [-180, 180).
        float diff = std::fmod(degrees_ - now, 360.0f);
        // fmod leaves the difference between -360 and 360, so one correction is enough. From 350
        // to 10 it is -340, which becomes 20, and the tween runs from 350 to 370 instead of
        // turning back through 340 degrees. A difference of exactly 180 becomes -180.
        if (diff < -180) diff += 360;
        if (diff >= 180) diff -= 360;
        from_ = now;
        to_ = now + diff;
        break;
      }
      case Mode::from:
        from_ = degrees_;
        to_ = now;
        break;
      case Mode::by:
        from_ = now;
        // Not wrapped, so a `by` of 720 makes two full turns.
        to_ = now + degrees_;
        break;
    }
  }

  void Apply(GameObject& object, float p, EaseType ease) override {
    float value = Easing::Ease(ease, from_, to_, p);
    if (local_)
      object.transform().localRotation = value;
    else
      object.transform().SetRotation(value);
  }

  // The mode is left out because the method name already tells the modes apart when requests are
  // compared.
  std::vector<float> Request() const override { return {degrees_, local_ ? 1.0f : 0.0f}; }

 private:
  float Read(GameObject& o) const { return local_ ? o.transform().localRotation : o.transform().rotation(); }

  float degrees_;
  Mode mode_;
  bool local_;
  float from_ = 0, to_ = 0;
};

}  // namespace

namespace TweenActions {
std::unique_ptr<TweenAction> Move(Axes target, Mode mode, bool local) {
  return std::make_unique<MoveTween>(target, mode, local);
}
std::unique_ptr<TweenAction> Scale(Axes target, Mode mode) {
  return std::make_unique<ScaleTween>(target, mode);
}
std::unique_ptr<TweenAction> Rotate(float degrees, Mode mode, bool local) {
  return std::make_unique<RotateTween>(degrees, mode, local);
}
}  // namespace TweenActions

}  // namespace halvion

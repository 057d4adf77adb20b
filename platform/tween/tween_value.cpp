// Value tweens: a number eased from one value to another, handed to a callback each step.
#include "platform/tween/tween_action.h"

namespace halvion {
namespace {

class ValueTween : public TweenAction {
 public:
  ValueTween(float from, float to, std::function<void(float)> onValue)
      : TweenAction(TweenKind::value, "to"), from_(from), to_(to), onValue_(std::move(onValue)) {}

  void Begin(GameObject&) override {}
  void Apply(GameObject&, float p, EaseType ease) override {
    if (onValue_) onValue_(Easing::Ease(ease, from_, to_, p));
  }
  std::vector<float> Request() const override { return {from_, to_}; }

 private:
  float from_, to_;
  std::function<void(float)> onValue_;
};

}  // namespace

namespace TweenActions {
std::unique_ptr<TweenAction> Value(float from, float to, std::function<void(float)> onValue) {
  return std::make_unique<ValueTween>(from, to, std::move(onValue));
}
}  // namespace TweenActions

}  // namespace halvion

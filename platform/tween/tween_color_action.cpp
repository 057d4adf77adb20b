// Colour and alpha tweens on anything that implements ITweenColor.
#include "platform/scene/game_object.h"
#include "platform/tween/tween_action.h"
#include "platform/tween/tween_color.h"

namespace halvion {
namespace {

// Fades the set channels of each ITweenColor component found when the tween begins. Begin stores
// every component with its own start colour, so parts that start out different each run from their
// own value to the shared target.
class ColorTween : public TweenAction {
 public:
  ColorTween(ColorChannels target, bool includeChildren)
      : TweenAction(TweenKind::color, "to"), target_(target), includeChildren_(includeChildren) {}

  void Begin(GameObject& object) override {
    targets_.clear();
    // ITweenColor is not itself a Component, so all components are fetched and the cast below
    // picks those that carry a colour.
    std::vector<Component*> components = includeChildren_ ? object.GetComponentsInChildren<Component>(true)
                                                          : object.GetComponents<Component>();
    for (Component* c : components)
      if (auto* colored = dynamic_cast<ITweenColor*>(c))
        targets_.push_back({Ref<Component>(c), colored->GetTweenColor()});
  }

  void Apply(GameObject&, float p, EaseType ease) override {
    for (const Target& t : targets_) {
      Component* c = t.component.get();
      auto* colored = c ? dynamic_cast<ITweenColor*>(c) : nullptr;
      if (!colored) continue;  // gone since the tween began
      // The colour is read afresh at every step so that channels without a target keep changes
      // made meanwhile by other code, such as a second script setting r during an alpha fade.
      Color now = colored->GetTweenColor();
      auto channel = [&](std::optional<float> target, float from, float current) {
        // With from 1, a target of 0 and linear easing, p = 0.25 gives 0.75; an empty target hands
        // back the current value.
        return target ? Easing::Ease(ease, from, *target, p) : current;
      };
      colored->SetTweenColor({channel(target_.r, t.from.r, now.r), channel(target_.g, t.from.g, now.g),
                              channel(target_.b, t.from.b, now.b), channel(target_.a, t.from.a, now.a)});
    }
  }

  std::vector<float> Request() const override {
    std::vector<float> r;
    for (const auto& ch : {target_.r, target_.g, target_.b, target_.a}) {
      // The flag tells an empty channel from a target of 0. Fading alpha to 0 with children gives
      // 0,0, 0,0, 0,0, 1,0, 1.
      r.push_back(ch ? 1.0f : 0.0f);
      r.push_back(ch.value_or(0));
    }
    r.push_back(includeChildren_ ? 1.0f : 0.0f);
    return r;
  }

 private:
  struct Target {
    Ref<Component> component;
    Color from;
  };
  ColorChannels target_;
  bool includeChildren_;
  std::vector<Target> targets_;
};

}  // namespace

namespace TweenActions {
std::unique_ptr<TweenAction> Color(ColorChannels target, bool includeChildren) {
  return std::make_unique<ColorTween>(target, includeChildren);
}
}  // namespace TweenActions

}  // namespace halvion

/*
 * Binds content field names to the members of the effect components. RegisterEffectComponents
 * registers each type, passes its builder through Common for the shared fields and chains the
 * type's own fields onto the result. Plain members bind with Field; values that need a setter or
 * accept two JSON shapes go through Custom.
 */
#include "platform/render/effects/register_effects.h"

#include "platform/content/registry.h"
#include "platform/render/effects/blur_effect.h"
#include "platform/render/effects/masked_fade_effect.h"
#include "platform/render/effects/noise_effect.h"
#include "platform/render/effects/twirl_effect.h"

namespace halvion {
namespace {

// The fields every effect shares.
template <class T>
ComponentRegistry::Builder<T>& Common(ComponentRegistry::Builder<T>& builder) {
  // The `template` keyword is required because the builder's type depends on T; without it the `<`
  // would parse as a comparison.
  return builder.template Field<int>("effectOrder", &T::effectOrder)
      .Custom("enabled", [](T& effect, const nlohmann::json& value, FieldContext&) {
        effect.SetEnabled(value.get<bool>());
      });
}

}  // namespace

void RegisterEffectComponents(ComponentRegistry& registry) {
  auto blur = registry.Register<BlurEffect>("BlurEffect");
  Common(blur)
      .Field("radius", &BlurEffect::radius)
      .Field("iterations", &BlurEffect::iterations)
      .Field("downsample", &BlurEffect::downsample);

  auto noise = registry.Register<NoiseEffect>("NoiseEffect");
  Common(noise).Field("grain", &NoiseEffect::grain).Field("scanlines", &NoiseEffect::scanlines);

  auto twirl = registry.Register<TwirlEffect>("TwirlEffect");
  Common(twirl)
      .Field("center", &TwirlEffect::center)
      .Field("angle", &TwirlEffect::angle)
      .Custom("radius", [](TwirlEffect& effect, const nlohmann::json& value, FieldContext&) {
        // One number fills both half-axes, so 0.3 becomes {0.3, 0.3}. Each axis scales with its
        // own viewport side, so that is a circle only in a square viewport.
        if (value.is_number()) {
          const float r = value.get<float>();
          effect.radius = {r, r};
        } else {
          effect.radius = value.get<Vector2>();
        }
      });

  auto fade = registry.Register<MaskedFade>("MaskedFade");
  // The cover and mask fields store only paths; Awake loads the pictures, so a path set after it
  // has no effect until Awake runs again.
  Common(fade)
      .Field("color", &MaskedFade::color)
      .Field("softness", &MaskedFade::softness)
      .Field("cover", &MaskedFade::coverPicture)
      .Field("mask", &MaskedFade::maskPicture)
      .Custom("cutoff", [](MaskedFade& effect, const nlohmann::json& value, FieldContext&) {
        // The cutoff lives in the effect's material rather than in a member, so it is written
        // through the setter.
        effect.SetCutoff(value.get<float>());
      });
}

}  // namespace halvion

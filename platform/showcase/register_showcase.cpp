/*
 * Registers three component classes with a component registry, each under a text name followed by
 * a chain of named fields. Each field pairs a string with a pointer to a data member, so renaming
 * a member breaks the build here, while the quoted name is separate text that the compiler does
 * not check against it.
 */
#include "platform/showcase/register_showcase.h"

#include "platform/content/registry.h"
#include "platform/render/effects/masked_fade_effect.h"
#include "platform/showcase/counting_text.h"
#include "platform/showcase/effect_cycle.h"
#include "platform/showcase/fade_loop.h"

namespace halvion {

void RegisterShowcaseComponents(ComponentRegistry& registry) {
  registry.Register<EffectCycle>("EffectCycle")
      .Field("period", &EffectCycle::period)
      .Field("effects", &EffectCycle::effects);
  registry.Register<FadeLoop>("FadeLoop")
      .Field("coverTime", &FadeLoop::coverTime)
      .Field("holdTime", &FadeLoop::holdTime)
      .Field("uncoverTime", &FadeLoop::uncoverTime)
      .Field("restTime", &FadeLoop::restTime)
      .Field("masks", &FadeLoop::masks)
      .Field("fade", &FadeLoop::fade);
  registry.Register<CountingText>("CountingText")
      .Field("from", &CountingText::from)
      .Field("to", &CountingText::to)
      .Field("time", &CountingText::time)
      .Field("easetype", &CountingText::easetype)
      .Field("looptype", &CountingText::looptype)
      .Field("prefix", &CountingText::prefix)
      .Field("suffix", &CountingText::suffix);
}

}  // namespace halvion

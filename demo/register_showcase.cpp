/*
 * Tells the registry how to build the showcase components by type name and which of their public
 * fields scene data can set.
 */
#include "demo/register_showcase.h"

#include "demo/counting_text.h"
#include "demo/effect_cycle.h"
#include "demo/fade_loop.h"
#include "platform/content/registry.h"
#include "platform/render/effects/masked_fade_effect.h"

namespace halvion {

void RegisterShowcaseComponents(ComponentRegistry& registry) {
  // The strings are the keys written in scene data, so renaming one breaks the scenes that use it;
  // the members they point to can be renamed freely.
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

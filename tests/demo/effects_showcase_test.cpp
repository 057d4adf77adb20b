/*
 * Steps the showcase's components through a test world in frames of 1/30 s and checks what they do
 * to the other components on their object: the fade's cutoff and mask, which effect is enabled,
 * the text of a label. The fade's curve is first checked alone, as a plain function of seconds.
 * Steps within a test share one world, so their frames add up and a later check depends on the
 * earlier ones.
 */
#include <gtest/gtest.h>

#include "demo/counting_text.h"
#include "demo/effect_cycle.h"
#include "demo/fade_loop.h"
#include "platform/content/registry.h"
#include "platform/log.h"
#include "platform/render/effects/blur_effect.h"
#include "platform/render/effects/masked_fade_effect.h"
#include "platform/render/effects/noise_effect.h"
#include "platform/render/effects/register_effects.h"
#include "platform/render/effects/twirl_effect.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tweens.h"
#include "tests/support/test_world.h"

namespace halvion {
namespace {

TEST(ShowcaseFadeLoop, CutoffCoversHoldsUncoversAndRests) {
  FadeLoop loop;  // rest 1.6 s, cover 1 s, hold 0.4 s, uncover 1 s: a 4 s round
  struct Case {
    double seconds;
    float cutoff;
  };
  // The cutoff falls by 2 over the cover second and climbs back over the uncover one: 2.1 s is
  // halfway down, at 0. 5.85 s is 1.85 s into the second round, a quarter down, at 0.5. A negative
  // time does not wrap: -1 would become 3 s, where the cutoff is -1, but rests at 1.
  for (Case c : {Case{0, 1}, Case{1.5, 1}, Case{2.1, 0}, Case{2.599, -0.998f}, Case{2.8, -1}, Case{3.5, 0},
                 Case{3.999, 0.998f}, Case{4.0, 1}, Case{5.85, 0.5f}, Case{-1, 1}})
    EXPECT_NEAR(loop.CutoffAt(c.seconds), c.cutoff, 1e-3) << c.seconds << " s";
  // A round of no length has no position to work out, so the fade stays bare.
  loop.coverTime = loop.holdTime = loop.uncoverTime = loop.restTime = 0;
  EXPECT_EQ(loop.CutoffAt(3), 1);
}

TEST(ShowcaseFadeLoop, DrivesTheFadeAndTakesTheNextMaskEachRound) {
  testing::TestWorld world(testing::GameContent());
  GameObject* camera = world->CreateGameObject("camera");
  auto* fade = camera->AddComponent<MaskedFade>();
  // The settings go in before the component is added, so it has them from its first frame.
  auto loop = std::make_unique<FadeLoop>();
  loop->restTime = 0, loop->coverTime = 0.5f, loop->holdTime = 0, loop->uncoverTime = 0.5f;
  loop->masks = {"masks/horizontal", "masks/no_such_mask", "masks/radial"};
  auto* looping = static_cast<FadeLoop*>(camera->AddComponent(std::move(loop)));

  world.Frames(1);
  const auto first = fade->material().GetTexture(MaskedFade::kMaskTex);
  ASSERT_TRUE(first);
  EXPECT_EQ(looping->round(), 0);
  world.Frames(15);  // half a second in: fully covered
  EXPECT_NEAR(fade->cutoff(), -1, 0.15f);
  // 31 frames after the first make 1.033 s, so the new cover has brought the cutoff down to about
  // 0.87, inside the tolerance.
  world.Frames(16);  // just past a second: the next round, nearly bare again, with the other mask
  EXPECT_EQ(looping->round(), 1);
  EXPECT_NEAR(fade->cutoff(), 1, 0.15f);
  const auto second = fade->material().GetTexture(MaskedFade::kMaskTex);
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);  // the missing mask was skipped
  // The third round wraps to the start of the mask list.
  world.Frames(30);
  EXPECT_EQ(fade->material().GetTexture(MaskedFade::kMaskTex), first);
}

TEST(ShowcaseEffectCycle, OneListedEffectAtATime) {
  RegisterEffectComponents(ComponentRegistry::Global());
  testing::TestWorld world;
  GameObject* camera = world->CreateGameObject("camera");
  auto* blur = camera->AddComponent<BlurEffect>();
  auto* noise = camera->AddComponent<NoiseEffect>();
  auto* twirl = camera->AddComponent<TwirlEffect>();
  auto* fade = camera->AddComponent<MaskedFade>();
  auto* cycle = camera->AddComponent<EffectCycle>();
  cycle->period = 1;
  // A misspelt type gets a turn with none and a log line naming it.
  cycle->effects = {"BlurEffect", "NoiseEffect", "", "TwirlEffect", "SwirlEffect"};
  // Capturing starts before any frame runs, so a line logged at the cycle's start is caught too.
  Log::Capture log;

  struct Expect {
    int frames;  // frames to run first (1/30 s each)
    bool blur, noise, twirl;
  };
  // The checks fall at frames 1, 31, 61, 91, 121 and 151, one for each of the five entries and
  // then the first again.
  for (Expect e :
       {Expect{1, true, false, false}, Expect{30, false, true, false}, Expect{30, false, false, false},
        Expect{30, false, false, true}, Expect{30, false, false, false}, Expect{30, true, false, false}}) {
    world.Frames(e.frames);
    SCOPED_TRACE("at " + std::to_string(world->time().time) + " s");
    EXPECT_EQ(blur->enabled(), e.blur);
    EXPECT_EQ(noise->enabled(), e.noise);
    EXPECT_EQ(twirl->enabled(), e.twirl);
    EXPECT_TRUE(fade->enabled());  // not in the list: left alone
  }
  EXPECT_TRUE(log.Contains("SwirlEffect"));
}

TEST(ShowcaseCountingText, CountsUpAndBackOnItsText) {
  testing::TestWorld world;
  world->AddSystem<Tweens>();
  GameObject* label = world->CreateGameObject("label");
  auto* text = label->AddComponent<TextMesh>();
  auto counting = std::make_unique<CountingText>();
  counting->to = 3000;
  counting->time = 1;
  counting->easetype = "linear";
  counting->suffix = " GOLD";
  label->AddComponent(std::move(counting));

  // The number shown, without its grouping commas and suffix.
  auto shown = [&] {
    // The suffix is 5 characters long. A shorter text would make the subtraction wrap and substr
    // throw, so frames must run before the first call.
    EXPECT_EQ(text->text.substr(text->text.size() - 5), " GOLD") << text->text;
    std::string digits;
    for (char ch : text->text.substr(0, text->text.size() - 5))
      if (ch != ',') digits += ch;
    return std::stoi(digits);
  };
  struct Step {
    int frames;    // to run first, 1/30 s each
    int expected;  // up to 3000 in a second, then back down
  };
  // Half a second of linear counting is 1500. One frame moves the number by 100, so the tolerance
  // of 120 allows for being a frame early or late.
  for (Step step : {Step{15, 1500}, Step{15, 3000}, Step{15, 1500}, Step{15, 0}}) {
    world.Frames(step.frames);
    EXPECT_NEAR(shown(), step.expected, 120) << "at " << world->time().time << " s";
  }

  Log::Capture log;
  world->CreateGameObject("no text")->AddComponent<CountingText>();
  world.Frames(1);
  EXPECT_TRUE(log.Contains("no TextMesh"));
}

}  // namespace
}  // namespace halvion

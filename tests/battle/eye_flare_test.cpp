// The eye flare of a player-side craft follows the burst charge: dark below 4, then as bright
// as the charge, its picture opaque from 10.
#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

TEST(EyeFlare, BrightnessFollowsTheChargeFromFourUp) {
  ScenarioBattle b;
  b.StartBattle(1, 5);
  ball* p = b.Player();
  ASSERT_NE(p, nullptr);
  GameObject* eye = b.w->CreateGameObject("eye", &p->transform());
  auto* sr = eye->AddComponent<SpriteRenderer>();
  p->eyeFlare = eye;
  struct Case {
    int charge;
    float brightness, alpha;
  };
  for (Case c : {Case{0, 0, 0}, Case{3, 0, 0}, Case{4, 4, 0.4f}, Case{12, 12, 1}}) {
    SCOPED_TRACE(c.charge);
    p->finshCount = c.charge;
    p->ReflrshMara();
    EXPECT_EQ(p->eyeBrightness, c.brightness);
    EXPECT_EQ(sr->enabled(), c.brightness > 0);
    if (c.brightness > 0) EXPECT_NEAR(sr->color.a, c.alpha, 1e-5f);
  }
  // An enemy's flare is left alone.
  ball* e = b.Enemies()[0];
  e->finshCount = 12;
  e->ReflrshMara();
  EXPECT_EQ(e->eyeBrightness, 0);
}

}  // namespace
}  // namespace halvion::testing

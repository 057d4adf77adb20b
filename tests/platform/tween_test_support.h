#pragma once
// A world with the Tweens system and one object to tween, for the tween tests.
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_color.h"
#include "tests/support/test_world.h"

namespace halvion::testing {

// Something with a colour, standing in for a sprite renderer.
struct Tinted : Component, ITweenColor {
  Color color = Color::white();
  Color GetTweenColor() override { return color; }
  void SetTweenColor(Color c) override { color = c; }
};

class TweenWorld : public ::testing::Test {
 protected:
  // Frames of a quarter second: exact in binary, so times add up without drift.
  static constexpr float kDt = 0.25f;

  TestWorld w;
  Tweens& tweens = w->AddSystem<Tweens>();
  GameObject* obj = w->CreateGameObject("tweened");

  void Seconds(double s) { w.Frames(static_cast<int>(s / kDt + 0.5), kDt); }
  float X() const { return obj->transform().position().x; }
};

}  // namespace halvion::testing

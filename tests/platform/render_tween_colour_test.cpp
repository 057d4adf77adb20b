/*
 * Runs one alpha tween and one colour tween on a sprite with a text child, checking the component
 * colours and the drawn pixels as time advances in fixed steps.
 */
#include <gtest/gtest.h>

#include "platform/render/text_mesh.h"
#include "platform/tween/tween.h"
#include "tests/platform/render_test_frame.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// Colour and alpha tweens reach sprites and text through their colour, and the frame shows it.
TEST(RenderTweenColour, AlphaTweenFadesSpriteAndTextOut) {
  TestWorld world;
  world->AddSystem<Tweens>();
  Renderer& renderer = world->AddSystem<Renderer>();
  AddCamera(*world, "Main Camera")->backgroundColor = Color::black();
  SpriteRenderer* sprite = AddSprite(*world, SolidTexture(20, 20, Color::white()), {0, 0, 0});
  GameObject* label = world->CreateGameObject("label", &sprite->transform());
  auto* text = label->AddComponent<TextMesh>();
  text->text = "HALVION";
  text->fontSize = 30;
  text->characterSize = 0.1f;
  // Two units up and left keeps the text off the frame's centre pixel, which is read for the
  // sprite alone.
  label->transform().localPosition = {-2, 2, 0};

  Tween::AlphaTo(sprite->gameObject(), 0, {.time = 1, .easetype = EaseType::linear});
  // 15 steps of 1/30 s reach half of the one-second fade: white at alpha 0.5 over black reads
  // about 128.
  world.Frames(15, 1.0f / 30);
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.05f);
  EXPECT_NEAR(text->color.a, 0.5f, 0.05f);
  EXPECT_NEAR(PixelAt(renderer.frameSurface(), 480, 272).r, 128, 15);
  // 31 steps in all pass the one-second end, so alpha is exactly 0.
  world.Frames(16, 1.0f / 30);
  EXPECT_EQ(sprite->color.a, 0);
  EXPECT_EQ(text->color.a, 0);
  SDL_Surface* f = renderer.frameSurface();
  for (int y = 0; y < f->h; y += 2)
    for (int x = 0; x < f->w; x += 2) ASSERT_EQ(PixelAt(f, x, y), (Rgba{0, 0, 0, 255})) << x << "," << y;

  Tween::ColorTo(sprite->gameObject(), Color{1, 0, 0, 1}, {.time = 0.1f, .easetype = EaseType::linear});
  world.Frames(5, 1.0f / 30);
  EXPECT_EQ(PixelAt(renderer.frameSurface(), 480, 272), (Rgba{255, 0, 0, 255}));
}

}  // namespace
}  // namespace halvion::testing

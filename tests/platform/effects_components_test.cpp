/*
 * Runs the camera effects as components in a small headless world and reads single pixels of the
 * finished frame to see what they did. Stage sets up the renderer and one camera, tests attach
 * effects to that camera's object, and Draw steps the world and hands back the frame. Other tests
 * need no drawing: they check how the blur radius scales, and pass JSON through a
 * ComponentRegistry to see that fields arrive and that bad ones raise an error naming field and
 * source.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/content/registry.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/effects/blur_effect.h"
#include "platform/render/effects/masked_fade_effect.h"
#include "platform/render/effects/noise_effect.h"
#include "platform/render/effects/register_effects.h"
#include "platform/render/effects/twirl_effect.h"
#include "tests/platform/render_test_frame.h"
#include "tests/support/test_world.h"

namespace halvion {
namespace {

using testing::PixelAt;
using testing::Rgba;

constexpr Color kBackground{0.2f, 0.4f, 0.6f, 1};

// A headless 32 × 16 frame seen by one camera with a plain background.
struct Stage {
  // The world is held by reference, so it has to outlive the stage; the tests declare it first for
  // that reason.
  explicit Stage(testing::TestWorld& w) : world(w) {
    renderer = &w->AddSystem<Renderer>(RendererOptions{32, 16});
    camera = testing::AddCamera(*w, "Main Camera");
    camera->backgroundColor = kBackground;
  }
  // Effects go on the camera's own object, which is how they come to act on this camera's picture.
  template <class T>
  T* Add() {
    return camera->gameObject().AddComponent<T>();
  }
  // Returns the renderer's surface, not a copy, so a picture that must outlast the world has to be
  // duplicated.
  SDL_Surface* Draw(int frames = 1) {
    world.Frames(frames);
    return renderer->frameSurface();
  }
  testing::TestWorld& world;
  Renderer* renderer;
  Camera* camera;
};

TEST(EffectComponents, FadeCoversOnlyItsCamerasViewport) {
  testing::TestWorld world;
  Stage stage(world);
  // Half of the 32 columns is 16, so columns 0 to 15 belong to the camera and column 16 is the
  // first outside it.
  stage.camera->rect = {0, 0, 0.5f, 1};
  auto* fade = stage.Add<MaskedFade>();
  fade->color = Color::white();
  fade->SetCutoff(-1);
  SDL_Surface* frame = stage.Draw();
  EXPECT_EQ(PixelAt(frame, 3, 8), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(PixelAt(frame, 15, 15), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(PixelAt(frame, 16, 8), (Rgba{0, 0, 0, 255}));  // outside every camera: the frame's clear
}

// Disabled effects cost nothing and change nothing; switching one on shows from the next frame.
TEST(EffectComponents, DisabledEffectsDoNothingUntilEnabled) {
  testing::TestWorld world;
  Stage stage(world);
  auto* fade = stage.Add<MaskedFade>();
  fade->SetCutoff(-1);
  auto* noise = stage.Add<NoiseEffect>();
  noise->grain = 1;
  auto* twirl = stage.Add<TwirlEffect>();
  auto* blur = stage.Add<BlurEffect>();
  // Noise at full grain and a fade at cutoff -1 would both show plainly if they ran, so an
  // untouched background proves the switch works.
  for (CameraEffect* e : std::vector<CameraEffect*>{fade, noise, twirl, blur}) e->SetEnabled(false);
  SDL_Surface* frame = stage.Draw();
  const Rgba plain = testing::ToRgba(kBackground);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(PixelAt(frame, x, y), plain) << x << "," << y;
  fade->SetEnabled(true);
  frame = stage.Draw();
  // No colour was set on this fade, so full cover shows its default, opaque black.
  EXPECT_EQ(PixelAt(frame, 10, 10), (Rgba{0, 0, 0, 255}));
}

// The fade draws over whatever the other passes did, whichever was added first.
TEST(EffectComponents, FadeRunsAfterTheOtherPasses) {
  testing::TestWorld world;
  Stage stage(world);
  auto* fade = stage.Add<MaskedFade>();
  fade->color = Color::white();
  fade->SetCutoff(-1);
  // The noise joins after the fade; if passes ran in the order they were added, full grain would
  // leave specks on the white.
  stage.Add<NoiseEffect>()->grain = 1;
  SDL_Surface* frame = stage.Draw();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(PixelAt(frame, x, y), (Rgba{255, 255, 255, 255})) << x << "," << y;
}

// Noise follows the game's seed and the frame number.
TEST(EffectComponents, NoiseRepeatsWithTheSeedAndChangesEachFrame) {
  auto picture = [](uint64_t seed, int frames) {
    testing::TestWorld world;
    // The seed is set before any frame is drawn, because the noise depends on it.
    Random::InitState(seed);
    Stage stage(world);
    stage.Add<NoiseEffect>()->grain = 0.5f;
    // The world ends with this lambda, so the picture is copied out before the renderer goes.
    return SurfacePtr(SDL_DuplicateSurface(stage.Draw(frames)));
  };
  auto same = [](SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x)
        if (!(PixelAt(a, x, y) == PixelAt(b, x, y))) return false;
    return true;
  };
  auto first = picture(1, 3);
  EXPECT_TRUE(same(first.get(), picture(1, 3).get()));
  EXPECT_FALSE(same(first.get(), picture(2, 3).get()));
  // With the same seed, one more frame must give another picture; otherwise the noise would stand
  // still on screen.
  EXPECT_FALSE(same(first.get(), picture(1, 4).get()));
}

// Awake runs as a component joins an active object, so fields are set before adding it.
MaskedFade* AddFade(GameObject& object, const std::string& maskPicture) {
  auto fade = std::make_unique<MaskedFade>();
  fade->maskPicture = maskPicture;
  fade->color = Color::white();
  fade->SetCutoff(0);
  // The object takes ownership here, and Awake has loaded the pictures by the time the pointer
  // comes back if the object is active.
  return static_cast<MaskedFade*>(object.AddComponent(std::move(fade)));
}

TEST(EffectComponents, FadeLoadsItsPicturesFromContent) {
  testing::TestWorld world(testing::GameContent());
  Stage stage(world);
  auto* fade = AddFade(stage.camera->gameObject(), "masks/horizontal");
  // Checked before drawing, because without a mask the fade would blend evenly and the pixel
  // checks below would mislead.
  ASSERT_TRUE(fade->material().HasTexture(MaskedFade::kMaskTex));
  SDL_Surface* frame = stage.Draw();
  // The horizontal mask rises from black to white: halfway, the right half is covered.
  EXPECT_EQ(PixelAt(frame, 4, 8), testing::ToRgba(kBackground));
  // Columns 4 and 27 lie far from the middle at 16, so the soft edge of the mask cannot touch
  // either check.
  EXPECT_EQ(PixelAt(frame, 27, 8), (Rgba{255, 255, 255, 255}));

  // This object has no camera and is not drawn; only the loading matters. An empty name leaves the
  // mask texture unset.
  GameObject* other = world->CreateGameObject("other fade");
  EXPECT_FALSE(AddFade(*other, "")->material().HasTexture(MaskedFade::kMaskTex));
  // Capturing starts just before the bad name is used. A missing picture does not stop the fade
  // from being added: the texture stays unset and the log names the picture.
  Log::Capture log;
  EXPECT_FALSE(AddFade(*other, "masks/no_such_mask")->material().HasTexture(MaskedFade::kMaskTex));
  EXPECT_TRUE(log.Contains("no_such_mask"));
}

// The blur radius is given for the 544-pixel-high reference frame and follows the frame's size.
TEST(EffectComponents, BlurRadiusFollowsTheFrameHeight) {
  BlurEffect blur;
  struct Case {
    int radius, frameHeight, expected;
  };
  // The radius scales by height / 544: 8 at 136 gives 8 × 136 / 544 = 2. A radius of 1 at 136
  // would be 0.25 but is held at 1, so a small frame does not lose its blur, while 0 stays 0 at
  // any size.
  for (Case c : {Case{4, 544, 4}, Case{4, 1088, 8}, Case{8, 136, 2}, Case{1, 136, 1}, Case{0, 1088, 0}}) {
    blur.radius = c.radius;
    EXPECT_EQ(blur.FrameRadius(c.frameHeight), c.expected) << c.radius << " at " << c.frameHeight;
  }
}

struct ContentCase {
  const char* type;
  const char* fields;
  // Gets the component by its base type; the dynamic_cast to a reference in each check throws if
  // the registry built another type.
  std::function<void(const Component&)> check;
};

TEST(EffectComponents, ContentSetsEveryField) {
  ComponentRegistry registry;
  RegisterEffectComponents(registry);
  const std::vector<ContentCase> cases = {
      {"BlurEffect", R"({"radius": 7, "iterations": 3, "downsample": 2, "effectOrder": 5})",
       [](const Component& c) {
         auto& b = dynamic_cast<const BlurEffect&>(c);
         EXPECT_EQ(b.radius, 7);
         EXPECT_EQ(b.iterations, 3);
         EXPECT_EQ(b.downsample, 2);
         EXPECT_EQ(b.effectOrder, 5);
       }},
      {"NoiseEffect", R"({"grain": 0.7, "scanlines": 0.1, "enabled": false})",
       [](const Component& c) {
         auto& n = dynamic_cast<const NoiseEffect&>(c);
         EXPECT_FLOAT_EQ(n.grain, 0.7f);
         EXPECT_FLOAT_EQ(n.scanlines, 0.1f);
         EXPECT_FALSE(n.enabled());
       }},
      {"TwirlEffect", R"({"center": [0.25, 0.75], "angle": -40, "radius": 0.2})",
       [](const Component& c) {
         auto& t = dynamic_cast<const TwirlEffect&>(c);
         EXPECT_EQ(t.center, (Vector2{0.25f, 0.75f}));
         EXPECT_FLOAT_EQ(t.angle, -40);
         // A single number sets both axes of the radius; the next case gives them separately as a
         // pair.
         EXPECT_EQ(t.radius, (Vector2{0.2f, 0.2f}));
       }},
      {"TwirlEffect", R"({"radius": [0.4, 0.1]})",
       [](const Component& c) {
         EXPECT_EQ(dynamic_cast<const TwirlEffect&>(c).radius, (Vector2{0.4f, 0.1f}));
       }},
      {"MaskedFade",
       R"({"cutoff": -0.5, "color": "#ff0000", "softness": 0.1, "cover": "masks/radial", "mask": "masks/diagonal"})",
       [](const Component& c) {
         auto& f = dynamic_cast<const MaskedFade&>(c);
         EXPECT_FLOAT_EQ(f.cutoff(), -0.5f);
         EXPECT_EQ(f.color, (Color{1, 0, 0, 1}));
         EXPECT_FLOAT_EQ(f.softness, 0.1f);
         EXPECT_EQ(f.coverPicture, "masks/radial");
         EXPECT_EQ(f.maskPicture, "masks/diagonal");
         // The JSON above leaves the order out, so the fade must keep its own default.
         EXPECT_EQ(f.effectOrder, MaskedFade::kDefaultOrder);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.fields);
    auto component = registry.Create(c.type);
    ASSERT_TRUE(component);
    FieldContext ctx;
    // The context says where the fields come from; errors quote it, as the next test checks.
    ctx.where = "test.json: Camera/" + std::string(c.type);
    registry.ApplyFields(*component, c.type, nlohmann::json::parse(c.fields), ctx);
    c.check(*component);
  }
}

TEST(EffectComponents, BadContentNamesTheField) {
  ComponentRegistry registry;
  RegisterEffectComponents(registry);
  struct Bad {
    const char* type;
    const char* fields;
    const char* field;
  };
  // The first three give a known field a value of the wrong kind; the last names a field the
  // effect does not have, which must be refused too, so that a misspelt name does not pass
  // silently.
  for (Bad bad : {Bad{"TwirlEffect", R"({"radius": "wide"})", "radius"},
                  Bad{"MaskedFade", R"({"cutoff": "half"})", "cutoff"},
                  Bad{"BlurEffect", R"({"enabled": 3})", "enabled"},
                  Bad{"NoiseEffect", R"({"loudness": 1})", "loudness"}}) {
    auto component = registry.Create(bad.type);
    FieldContext ctx;
    ctx.where = "scenes/x.json: Camera/" + std::string(bad.type);
    try {
      registry.ApplyFields(*component, bad.type, nlohmann::json::parse(bad.fields), ctx);
      // Reached only when ApplyFields did not throw, meaning the bad value was accepted.
      ADD_FAILURE() << bad.type << " accepted " << bad.fields;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(bad.field), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("scenes/x.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace halvion

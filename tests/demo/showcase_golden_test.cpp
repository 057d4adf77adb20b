// The showcase scene drawn headless and compared with committed pictures. It runs every
// drawing feature at once (sprites, both scripts of text, particles, lines, a tween of each
// kind, each image effect, the masked fade), so a change in any of them shows here. The last
// checkpoint has no effect and the wipe almost gone, so every picture shows sharp.
//
// When a change to the picture is intended, look at the new pictures written on failure and
// refresh the committed ones with
//   HALVION_UPDATE_GOLDEN=1 ./platform_tests --gtest_filter='ShowcaseGolden*'
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo/register_showcase.h"
#include "platform/content/registry.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/effects/register_effects.h"
#include "platform/render/register_render.h"
#include "platform/render/renderer.h"
#include "platform/tween/register_tween.h"
#include "platform/tween/tweens.h"
#include "tests/support/test_world.h"

namespace halvion {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 240, kHeight = 136;
// Tolerances: small enough that a changed easing curve fails (a few sprites a pixel off and
// a digit of the counting text changed: about 0.15 % of the pixels far off), loose enough for
// rounding differences (a few pixels).
constexpr double kMaxMeanDifference = 0.5;  // per channel, 0..255
constexpr int kFarThreshold = 48;           // a pixel this far off in some channel counts as wrong
constexpr double kMaxFarShare = 0.001;      // of all pixels

struct Comparison {
  double meanDifference = 0;
  double farShare = 0;
};

Comparison Compare(SDL_Surface* actual, SDL_Surface* expected) {
  Comparison c;
  long total = 0, far = 0;
  for (int y = 0; y < actual->h; ++y)
    for (int x = 0; x < actual->w; ++x) {
      auto* a = static_cast<const uint8_t*>(actual->pixels) + y * actual->pitch + x * 4;
      auto* e = static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch + x * 4;
      int worst = 0;
      for (int ch = 0; ch < 3; ++ch) {
        const int d = std::abs(a[ch] - e[ch]);
        total += d;
        worst = std::max(worst, d);
      }
      far += worst > kFarThreshold;
    }
  const double pixels = static_cast<double>(actual->w) * actual->h;
  c.meanDifference = total / (pixels * 3);
  c.farShare = far / pixels;
  return c;
}

fs::path GoldenPath(const std::string& name) { return testing::Fixture("golden") / (name + ".png"); }

// Frames into the scene at 1/30 s each, and the picture expected there.
struct Checkpoint {
  int frame;
  const char* name;
};

class ShowcaseGolden : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ComponentRegistry& registry = ComponentRegistry::Global();
    RegisterRenderComponents(registry);
    RegisterEffectComponents(registry);
    RegisterShowcaseComponents(registry);
    RegisterTweenComponents(registry);
  }
};

TEST_F(ShowcaseGolden, MatchesTheCommittedPictures) {
  const bool update = std::getenv("HALVION_UPDATE_GOLDEN") != nullptr;
  testing::TestWorld world(testing::GameContent());
  Random::InitState(1);
  world->AddSystem<Tweens>();
  auto& renderer = world->AddSystem<Renderer>(RendererOptions{kWidth, kHeight});
  Log::Capture log;
  world->LoadSceneNow("showcase");

  int frame = 0;
  for (Checkpoint point : {Checkpoint{30, "showcase_blur"}, Checkpoint{90, "showcase_noise"},
                           Checkpoint{174, "showcase_twirl_fade"}, Checkpoint{239, "showcase_sharp"}}) {
    SCOPED_TRACE(point.name);
    world.Frames(point.frame - frame);
    frame = point.frame;
    SurfacePtr actual = renderer.ReadPixels();
    ASSERT_TRUE(actual);
    const fs::path golden = GoldenPath(point.name);
    if (update) {
      fs::create_directories(golden.parent_path());
      ASSERT_EQ(IMG_SavePNG(actual.get(), golden.string().c_str()), 0) << IMG_GetError();
      std::printf("refreshed %s\n", golden.string().c_str());
      continue;
    }
    const fs::path written =
        fs::absolute(fs::current_path() / "golden-actual" / (std::string(point.name) + ".png"));
    auto keepActual = [&] {
      fs::create_directories(written.parent_path());
      IMG_SavePNG(actual.get(), written.string().c_str());
    };
    SurfacePtr loaded(IMG_Load(golden.string().c_str()));
    if (!loaded) {
      keepActual();
      FAIL() << "no golden picture " << golden << "; this run's picture is " << written
             << "; after checking it, run with HALVION_UPDATE_GOLDEN=1 to commit it";
    }
    SurfacePtr expected(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(expected->w, kWidth);
    ASSERT_EQ(expected->h, kHeight);
    const Comparison c = Compare(actual.get(), expected.get());
    const bool close = c.meanDifference <= kMaxMeanDifference && c.farShare <= kMaxFarShare;
    if (!close) keepActual();
    EXPECT_TRUE(close) << "frame " << point.frame << " differs from " << golden << ": mean difference "
                       << c.meanDifference << " (at most " << kMaxMeanDifference << "), " << c.farShare * 100
                       << " % of pixels far off (at most " << kMaxFarShare * 100
                       << " %). This run's picture is " << written
                       << "; if the change is intended, refresh with HALVION_UPDATE_GOLDEN=1";
  }
  // Every picture, font and component of the scene was found.
  for (const std::string& line : log.lines()) ADD_FAILURE() << "logged: " << line;
}

}  // namespace
}  // namespace halvion

/*
 * Checks a camera's conversions between world, viewport, screen and top-left coordinates, then its
 * pixel rectangle and the static lookups. The parameterised tests run over a table of views: each
 * starts from a fresh world, sets up a renderer and one camera from the table row, and compares
 * conversions with each other or with positions worked out by trigonometry. The round trips alone
 * would pass if both directions shared a mistake, so the corner and fixed-number tests pin down
 * absolute positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "tests/platform/render_test_frame.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// The failures are reported on these lines whichever test called, so the text passed in what is
// the way to tell which view and conversion went wrong.
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

struct ViewCase {
  const char* what;
  int frameWidth, frameHeight;
  ViewportRect rect;
  float orthographicSize;
  Vector3 position;
  float roll;  // degrees
};

// Size 2.72 on a 544-pixel-high view gives 544 / 5.44 = 100 pixels per unit; the small frame gives
// 25 and the tall one 480 / 12 = 40.
const ViewCase kViews[] = {
    {"reference frame", 960, 544, {0, 0, 1, 1}, 2.72f, {0, 0, -10}, 0},
    {"moved and rolled", 960, 544, {0, 0, 1, 1}, 2.72f, {3.5f, -1.25f, -10}, 30},
    {"upside down", 960, 544, {0, 0, 1, 1}, 2.72f, {-2, 4, -10}, 180},
    {"right half viewport", 960, 544, {0.5f, 0, 0.5f, 1}, 2.72f, {1, 1, -10}, 0},
    {"letterboxed and rolled", 960, 544, {0, 0.1f, 1, 0.8f}, 3, {0, 2, -10}, -75},
    {"small frame", 240, 136, {0, 0, 1, 1}, 2.72f, {0.5f, 0.5f, -10}, 12},
    {"tall frame, zoomed out", 544, 960, {0.25f, 0.25f, 0.5f, 0.5f}, 6, {10, -3, -10}, 90},
};

class CameraConversions : public ::testing::TestWithParam<ViewCase> {
 protected:
  // The renderer gets the row's frame size before the camera is made; the expected values below
  // are computed from that same size.
  void SetUp() override {
    const ViewCase& c = GetParam();
    RendererOptions options;
    options.width = c.frameWidth;
    options.height = c.frameHeight;
    world->AddSystem<Renderer>(options);
    camera = AddCamera(*world, "Main Camera", c.position);
    camera->rect = c.rect;
    camera->orthographicSize = c.orthographicSize;
    camera->transform().localRotation = c.roll;
  }
  TestWorld world;
  Camera* camera = nullptr;
};

TEST_P(CameraConversions, RoundTripsComeBack) {
  const std::string what = GetParam().what;
  // The point (100, 50) lies far outside every view, so clamping to the screen would break its
  // round trip; z = 1 tries a depth other than 10.
  const Vector3 worldPoints[] = {{0, 0, 0}, {1.5f, -2.25f, 0}, {-7, 3, 1}, {100, 50, 0}};
  for (Vector3 p : worldPoints) {
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, 1e-3f,
               what + " world→screen→world");
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p, 1e-3f,
               what + " world→viewport");
    ExpectNear(camera->TopLeftToWorldPoint(camera->WorldToTopLeftPoint(p)), p, 1e-3f,
               what + " world→top-left");
  }
  const Vector3 screenPoints[] = {{0, 0, 10}, {123, 45, 0}, {900, 500, 2}};
  for (Vector3 s : screenPoints) {
    ExpectNear(camera->ViewportToScreenPoint(camera->ScreenToViewportPoint(s)), s, 1e-3f,
               what + " screen→viewport");
    // The tolerance is ten times looser because the result is in pixels: a small world error is
    // multiplied by up to 100 pixels per unit.
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(s)), s, 1e-2f, what + " screen→world");
  }
}

TEST_P(CameraConversions, ViewportCornersAreWhereTheCameraLooks) {
  const ViewCase& c = GetParam();
  const std::string what = c.what;
  Vector3 centre = camera->transform().position();
  // The camera sits at the viewport centre, at depth 0 in front of itself.
  ExpectNear(camera->WorldToViewportPoint(centre), {0.5f, 0.5f, 0}, 1e-5f, what + " centre");
  // The camera's own up and right, turned by its roll, reach the viewport's top and right edges.
  float h = c.roll * Mathf::Deg2Rad;
  // Positive roll turns counterclockwise: at 90 degrees, up becomes (-1, 0) and right becomes (0,
  // 1).
  Vector3 up{-std::sin(h), std::cos(h), 0}, right{std::cos(h), std::sin(h), 0};
  float halfHeight = c.orthographicSize;
  // The width follows the viewport's pixel shape, not the frame's: the right half view gives 2.72
  // · 480 / 544 = 2.4 units.
  float halfWidth = halfHeight * (c.rect.width * c.frameWidth) / (c.rect.height * c.frameHeight);
  ExpectNear(camera->WorldToViewportPoint(centre + up * halfHeight), {0.5f, 1, 0}, 1e-4f, what + " top");
  ExpectNear(camera->WorldToViewportPoint(centre + right * halfWidth), {1, 0.5f, 0}, 1e-4f, what + " right");
  ExpectNear(camera->WorldToViewportPoint(centre - up * halfHeight - right * halfWidth), {0, 0, 0}, 1e-4f,
             what + " bottom-left");
  // Viewport (0, 0) is the bottom-left pixel corner of the camera's rect on the screen.
  ExpectNear(camera->ViewportToScreenPoint({0, 0, 0}), {c.rect.x * c.frameWidth, c.rect.y * c.frameHeight, 0},
             1e-3f, what + " screen corner");
  ExpectNear(camera->ViewportToScreenPoint({1, 1, 0}),
             {(c.rect.x + c.rect.width) * c.frameWidth, (c.rect.y + c.rect.height) * c.frameHeight, 0}, 1e-3f,
             what + " far screen corner");
  // Top-left pixels count y down from the top of the frame.
  ExpectNear(camera->ScreenToTopLeftPoint({10, 0, 0}), {10, static_cast<float>(c.frameHeight), 0}, 1e-5f,
             what + " top-left");
  EXPECT_NEAR(camera->aspect(), halfWidth / halfHeight, 1e-4f) << what;
  EXPECT_NEAR(camera->pixelsPerUnit(), c.rect.height * c.frameHeight / (2 * c.orthographicSize), 1e-3f)
      << what;
}

// Tests are named by index because the descriptions contain spaces and commas, which GoogleTest
// does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Views, CameraConversions, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(CameraConversion, ScreenDepthBecomesDistanceInFrontOfTheCamera) {
  TestWorld world;
  Camera* cam = AddCamera(*world, "Main Camera", {0, 0, -10});
  EXPECT_NEAR(cam->ScreenToWorldPoint({480, 272, 10}).z, 0, 1e-5f);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).z, 10, 1e-5f);
  // The reference layout: 100 pixels per unit, the centre of 960 × 544 at the origin.
  ExpectNear(cam->WorldToScreenPoint({1, 1, 0}), {580, 372, 10}, 1e-3f, "reference");
  // Only y is flipped: 544 - 372 = 172, while x and the depth of 10 carry over.
  ExpectNear(cam->WorldToTopLeftPoint({1, 1, 0}), {580, 172, 10}, 1e-3f, "reference top-left");
}

TEST(CameraConversion, FrameRectIsTheViewportInTopLeftPixels) {
  TestWorld world;
  world->AddSystem<Renderer>();
  Camera* cam = AddCamera(*world, "Main Camera");
  cam->rect = {0.25f, 0.5f, 0.5f, 0.5f};
  SDL_Rect r = cam->frameRect();
  EXPECT_EQ(r.x, 240);
  EXPECT_EQ(r.y, 0);  // the upper half of the frame
  EXPECT_EQ(r.w, 480);
  EXPECT_EQ(r.h, 272);
  cam->rect = {0.8f, -0.5f, 0.5f, 1};  // reaching outside the frame: cut to it
  r = cam->frameRect();
  EXPECT_EQ(r.x, 768);
  EXPECT_EQ(r.w, 192);
  // The expected result moves the negative y up to 0 and keeps the full height of 1, hence 544
  // rows; x keeps its start and loses width instead, 960 - 768 = 192.
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.h, 544);
}

TEST(CameraLookup, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  TestWorld world;
  EXPECT_EQ(Camera::main(), nullptr);
  // This camera is created first and is enabled but has no MainCamera tag, so the lookup must pass
  // over it.
  Camera* ui = AddCamera(*world, "Camera");
  Camera* off = AddCamera(*world, "Main Camera");
  off->gameObject().tag = "MainCamera";
  off->SetEnabled(false);
  Camera* main = AddCamera(*world, "Main Camera");
  main->gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(), main);
  // Enabling the earlier camera changes the answer at once, so the result must not be remembered
  // from the previous call.
  off->SetEnabled(true);
  EXPECT_EQ(Camera::main(), off);
  EXPECT_EQ(world->Find("Camera")->GetComponent<Camera>(), ui);

  // Ascending depth, -1, 0, 3, is the reverse of creation order here, so a list left in creation
  // order would fail.
  ui->depth = 3;
  main->depth = -1;
  off->depth = 0;
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{main, off, ui}));
}

}  // namespace
}  // namespace halvion::testing

/*
 * Draws small worlds of coloured sprites without comparing stored pictures: a test places sprites
 * and cameras, runs one frame and probes single pixels of the renderer's surface. The probes rely
 * on the default 960 x 544 frame, where one world unit is 100 pixels, the origin lies at (480,
 * 272) and frame y grows downwards. Tests that change one scene use the fixture's world and
 * camera, while table tests build a new world for each case so that sprites of earlier cases
 * cannot show.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/render/camera_effect.h"
#include "platform/render/sprite_sheets.h"
#include "tests/platform/render_test_frame.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// The background is grey, 51 in each colour channel, so a pixel the camera cleared can be told
// from the black of an unpainted frame.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBackground{0.2f, 0.2f, 0.2f, 1};

class SpriteDrawing : public ::testing::Test {
 protected:
  // Binding the reference here needs world to exist already, so world must stay declared before
  // renderer.
  SpriteDrawing() : renderer(world->AddSystem<Renderer>()) {
    camera = AddCamera(*world, "Main Camera");
    camera->backgroundColor = kBackground;
  }
  // Runs one whole frame and returns the renderer's own surface. Tests read it without freeing it,
  // and fetch it again after another frame.
  SDL_Surface* Draw() {
    world.Frames(1);
    return renderer.frameSurface();
  }
  TestWorld world;
  Renderer& renderer;
  Camera* camera;
};

// The black clear is left out only while the first camera paints the whole frame: a camera
// that shrinks to half the frame, or stops clearing, leaves no picture of the last frame behind.
TEST_F(SpriteDrawing, WhatNoCameraPaintsIsBlack) {
  const Rgba black{0, 0, 0, 255};
  struct Step {
    const char* what;
    ViewportRect rect;
    CameraClearFlags flags;
    Rgba left, right;
    // The count runs on from step to step, because the renderer is shared: a whole-frame clear
    // adds nothing, so it goes 0, 1, 1, 2.
    uint64_t clears;  // black clears drawn so far
  };
  const Step steps[] = {
      {"whole frame",
       {0, 0, 1, 1},
       CameraClearFlags::SolidColor,
       ToRgba(kBackground),
       ToRgba(kBackground),
       0},
      {"left half", {0, 0, 0.5f, 1}, CameraClearFlags::SolidColor, ToRgba(kBackground), black, 1},
      {"whole again",
       {0, 0, 1, 1},
       CameraClearFlags::SolidColor,
       ToRgba(kBackground),
       ToRgba(kBackground),
       1},
      {"no clear", {0, 0, 1, 1}, CameraClearFlags::Nothing, black, black, 2},
  };
  // The order of the steps matters: the half-frame and no-clear steps each follow a frame painted
  // all over, whose grey would show through if the black clear were missing.
  for (const Step& s : steps) {
    camera->rect = s.rect;
    camera->clearFlags = s.flags;
    SDL_Surface* f = Draw();
    EXPECT_EQ(PixelAt(f, 100, 272), s.left) << s.what;
    EXPECT_EQ(PixelAt(f, 860, 272), s.right) << s.what;
    EXPECT_EQ(renderer.clearsDrawn(), s.clears) << s.what;
  }
}

TEST_F(SpriteDrawing, SpriteLandsAtItsWorldPosition) {
  // 20 × 20 texture pixels at 100 per unit: 0.2 units, 20 frame pixels at the default 2.72.
  AddSprite(*world, SolidTexture(20, 20, kRed), {1.0f, 0.5f, 0});
  SDL_Surface* f = Draw();
  // World (1, 0.5) is 100 px right of the centre (480, 272) and 50 px above it.
  EXPECT_EQ(PixelAt(f, 580, 222), ToRgba(kRed));
  // The sprite covers x 570 to 590 and y 212 to 232, so these probes sit just inside two opposite
  // corners and the next three just outside its edges.
  EXPECT_EQ(PixelAt(f, 571, 213), ToRgba(kRed));  // inside the top-left corner
  EXPECT_EQ(PixelAt(f, 588, 231), ToRgba(kRed));  // inside the bottom-right corner
  EXPECT_EQ(PixelAt(f, 568, 222), ToRgba(kBackground));
  EXPECT_EQ(PixelAt(f, 592, 222), ToRgba(kBackground));
  EXPECT_EQ(PixelAt(f, 580, 234), ToRgba(kBackground));
}

TEST_F(SpriteDrawing, CameraPositionAndRollMoveThePicture) {
  // A wide bar: with the camera rolled a quarter turn it stands upright on the screen.
  AddSprite(*world, SolidTexture(100, 10, kRed), {2, 1, 0});
  // The camera is centred on the bar, which is 100 x 10 pixels. Rolled, it spans about 222 to 322
  // down the frame but only 475 to 485 across, so 40 pixels up or down hits it and 40 sideways
  // misses.
  camera->transform().localPosition = {2, 1, -10};
  camera->transform().localRotation = 90;
  SDL_Surface* f = Draw();
  EXPECT_EQ(PixelAt(f, 480, 272 - 40), ToRgba(kRed));
  EXPECT_EQ(PixelAt(f, 480, 272 + 40), ToRgba(kRed));
  EXPECT_EQ(PixelAt(f, 480 + 40, 272), ToRgba(kBackground));
}

TEST_F(SpriteDrawing, SortingLayerThenOrderThenCreation) {
  struct Entry {
    const char* layer;
    int order;
    Color color;
  };
  // The sprites of a case overlap completely, so the centre pixel shows which one was drawn last.
  struct Case {
    const char* what;
    std::vector<Entry> entries;  // created in this order, all at the same place
    Color top;
  };
  // The entries are mostly created with the expected winner first, so plain creation order would
  // give the wrong colour. The equal-order case is the exception, as there creation order decides.
  const Case cases[] = {
      {"a later layer wins over a higher order",
       {{"GUI", 0, kBlue}, {"Default", 50, kGreen}, {"Back", 99, kRed}},
       kBlue},
      {"within a layer the higher order wins", {{"Default", 3, kGreen}, {"Default", -1, kRed}}, kGreen},
      {"equal layer and order: the later object is on top",
       {{"Default", 0, kRed}, {"Default", 0, kGreen}},
       kGreen},
      {"an unknown layer draws as Default", {{"Default", 1, kGreen}, {"NoSuchLayer", 0, kRed}}, kGreen},
      {"Message is above GUI", {{"Message", 0, kRed}, {"GUI", 10, kBlue}}, kRed},
  };
  for (const Case& c : cases) {
    TestWorld w;
    Renderer& r = w->AddSystem<Renderer>();
    AddCamera(*w, "Main Camera");
    for (const Entry& e : c.entries) {
      SpriteRenderer* s = AddSprite(*w, SolidTexture(10, 10, e.color), {0, 0, 0});
      s->sortingLayerName = e.layer;
      s->sortingOrder = e.order;
    }
    w.Frames(1);
    EXPECT_EQ(PixelAt(r.frameSurface(), 480, 272), ToRgba(c.top)) << c.what;
  }
}

TEST_F(SpriteDrawing, CullingMaskLeavesOutOtherLayers) {
  SpriteRenderer* hidden = AddSprite(*world, SolidTexture(10, 10, kRed), {0, 0, 0});
  hidden->gameObject().SetLayer(5);
  AddSprite(*world, SolidTexture(10, 10, kGreen), {1, 0, 0});
  // Bit n of the mask stands for layer n. This clears bit 5 alone, so the green sprite on its
  // default layer is still drawn.
  camera->cullingMask = ~(1u << 5);
  SDL_Surface* f = Draw();
  EXPECT_EQ(PixelAt(f, 480, 272), ToRgba(kBackground));
  EXPECT_EQ(PixelAt(f, 580, 272), ToRgba(kGreen));
}

// The two sprites are hidden in different ways, one by its own component and one by its whole
// object. Either must be enough.
TEST_F(SpriteDrawing, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
  AddSprite(*world, SolidTexture(10, 10, kRed), {0, 0, 0})->SetEnabled(false);
  AddSprite(*world, SolidTexture(10, 10, kRed), {1, 0, 0})->gameObject().SetActive(false);
  SDL_Surface* f = Draw();
  EXPECT_EQ(PixelAt(f, 480, 272), ToRgba(kBackground));
  EXPECT_EQ(PixelAt(f, 580, 272), ToRgba(kBackground));
}

TEST_F(SpriteDrawing, ViewportClipsAndOverlayCameraKeepsThePictureBelow) {
  // Main camera on the right half only; an overlay camera (depth only) draws its own sprite.
  camera->rect = {0.5f, 0, 0.5f, 1};
  // At 9 units the bar is wider than the viewport, so without clipping it would spill into the
  // left half probed below.
  AddSprite(*world, SolidTexture(900, 20, kRed), {0, 0, 0});
  Camera* overlay = AddCamera(*world, "Camera");
  overlay->depth = 1;
  overlay->clearFlags = CameraClearFlags::Depth;
  // The masks are disjoint, bit 5 here and bit 0 for the main camera, so neither camera draws the
  // other's sprite.
  overlay->cullingMask = 1u << 5;
  // Through the overlay's whole-frame view, (-4, 2) lands 400 pixels left of the centre and 200
  // above it, at (80, 72).
  SpriteRenderer* ui = AddSprite(*world, SolidTexture(10, 10, kBlue), {-4, 2, 0});
  ui->gameObject().SetLayer(5);
  camera->cullingMask = 1u << 0;
  SDL_Surface* f = Draw();
  // Main camera: its 480-pixel viewport is centred at x = 720 and sees 4.41 units across.
  EXPECT_EQ(PixelAt(f, 720, 272), ToRgba(kRed));
  EXPECT_EQ(PixelAt(f, 500, 100), ToRgba(kBackground));
  // Left of the viewport nothing clears or draws (the frame starts black).
  EXPECT_EQ(PixelAt(f, 200, 272), (Rgba{0, 0, 0, 255}));
  // The overlay sees the whole frame and did not clear it.
  EXPECT_EQ(PixelAt(f, 80, 72), ToRgba(kBlue));
  EXPECT_EQ(PixelAt(f, 720, 272), ToRgba(kRed));
}

TEST_F(SpriteDrawing, FlipAndTextureOffsetMoveThePicture) {
  struct Case {
    const char* what;
    bool flipX;
    Vector2 offset;
    Color left, right;
  };
  // The texture is 40 pixels wide, red then green. An offset of 0.5 starts the picture 20 pixels
  // in, at the green half, and the red wraps round to the right; an offset of 1 comes back to the
  // start.
  const Case cases[] = {
      {"plain", false, {0, 0}, kRed, kGreen},
      {"flipped", true, {0, 0}, kGreen, kRed},
      {"offset by half wraps the picture around", false, {0.5f, 0}, kGreen, kRed},
      {"offset by a whole turn is the plain picture", false, {1.0f, 0}, kRed, kGreen},
      {"a vertical offset leaves columns alone", false, {0, 0.25f}, kRed, kGreen},
  };
  for (const Case& c : cases) {
    TestWorld w;
    Renderer& r = w->AddSystem<Renderer>();
    AddCamera(*w, "Main Camera");
    SpriteRenderer* s = AddSprite(*w, HalvesTexture(40, 20, kRed, kGreen), {0, 0, 0});
    s->flipX = c.flipX;
    s->material().SetMainTextureOffset(c.offset);
    w.Frames(1);
    // The sprite spans x 460 to 500, so 470 and 490 are the middles of its halves.
    EXPECT_EQ(PixelAt(r.frameSurface(), 470, 272), ToRgba(c.left)) << c.what;
    EXPECT_EQ(PixelAt(r.frameSurface(), 490, 272), ToRgba(c.right)) << c.what;
  }
}

TEST_F(SpriteDrawing, QuarterTurnsAndFlipsKeepThePictureTheRightWayRound) {
  // The picture's right half (green) points along the heading's right: up the screen at 90°.
  struct Case {
    float rotation;
    bool flipX;
    // Negative dy is up the screen. At 45 degrees a point 10 pixels out lies about 7.07 along each
    // axis, hence (7, -7).
    int dx, dy;  // frame offset from the centre where the green half shows
  };
  // The flip applies in the sprite's own axes, before the turn: at 90 degrees unflipped green is
  // above the centre, and flipped it is below.
  const Case cases[] = {
      {0, false, 10, 0}, {90, false, 0, -10}, {180, false, -10, 0}, {270, false, 0, 10},
      {0, true, -10, 0}, {90, true, 0, 10},   {-90, false, 0, 10},  {45, false, 7, -7},
  };
  for (const Case& c : cases) {
    TestWorld w;
    Renderer& r = w->AddSystem<Renderer>();
    AddCamera(*w, "Main Camera");
    SpriteRenderer* s = AddSprite(*w, HalvesTexture(40, 40, kRed, kGreen), {0, 0, 0});
    s->transform().localRotation = c.rotation;
    s->flipX = c.flipX;
    w.Frames(1);
    std::string what = std::to_string(c.rotation) + (c.flipX ? " flipped" : "");
    EXPECT_EQ(PixelAt(r.frameSurface(), 480 + c.dx, 272 + c.dy), ToRgba(kGreen)) << what;
    // The opposite point must be red, which rules out a picture that is green on both sides.
    EXPECT_EQ(PixelAt(r.frameSurface(), 480 - c.dx, 272 - c.dy), ToRgba(kRed)) << what;
  }
}

TEST_F(SpriteDrawing, ColourAndMaterialTintMultiply) {
  SpriteRenderer* s = AddSprite(*world, SolidTexture(10, 10, Color::white()), {0, 0, 0});
  // White times both tints gives (0, 0.5, 1), so green is about 128. The tolerance of 1 allows
  // either rounding of the half.
  s->color = Color{1, 0.5f, 1, 1};
  s->material().color = Color{0, 1, 1, 1};
  SDL_Surface* f = Draw();
  Rgba p = PixelAt(f, 480, 272);
  EXPECT_EQ(p.r, 0);
  EXPECT_NEAR(p.g, 128, 1);
  EXPECT_EQ(p.b, 255);
}

TEST_F(SpriteDrawing, HalfTransparentSpriteBlendsOverTheBackground) {
  AddSprite(*world, SolidTexture(10, 10, kRed), {0, 0, 0})->color = Color{1, 1, 1, 0.5f};
  Rgba p = PixelAt(Draw(), 480, 272);
  Rgba bg = ToRgba(kBackground);
  // Half of 255 plus half of the background's 51 gives about 153 for red, while green, absent from
  // the sprite, falls to about 25. The frame itself stays opaque.
  EXPECT_NEAR(p.r, (255 + bg.r) / 2, 2);
  EXPECT_NEAR(p.g, bg.g / 2, 2);
  EXPECT_EQ(p.a, 255);
}

TEST_F(SpriteDrawing, BoundsFollowPivotScaleAndPosition) {
  // The texture is 0.5 x 0.2 units, and scale 2 makes it 1 unit wide. Around the centre (1, 2)
  // that gives x from 0.5 to 1.5 and y from 1.9 to 2.1.
  SpriteRenderer* s = AddSprite(*world, SolidTexture(50, 20, kRed), {1, 2, 0});
  s->transform().localScale = {2, 1, 1};
  Bounds b = s->bounds();
  EXPECT_NEAR(b.min.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.max.x, 1.5f, 1e-5f);
  EXPECT_NEAR(b.min.y, 1.9f, 1e-5f);
  EXPECT_NEAR(b.max.y, 2.1f, 1e-5f);
  // The lower corner counts as inside and the right edge as outside, so a point on the shared edge
  // of two adjoining boxes falls in one of them.
  EXPECT_TRUE(b.Contains2D({0.5f, 1.9f}));
  EXPECT_FALSE(b.Contains2D({1.5f, 2.0f}));
}

// Inverts the pixels of its camera's viewport.
class InvertPass : public CameraEffect {
 public:
  // Works in place on 4-byte pixels, stepping rows by pitch. Only the first three bytes are
  // inverted, so alpha stays as it was, and pixels outside the viewport are left alone.
  void Apply(SDL_Surface* frame, const Camera& cam) override {
    ++runs;
    SDL_Rect r = cam.frameRect();
    for (int y = r.y; y < r.y + r.h; ++y) {
      Uint8* row = static_cast<Uint8*>(frame->pixels) + y * frame->pitch;
      for (int x = r.x; x < r.x + r.w; ++x)
        for (int k = 0; k < 3; ++k) row[x * 4 + k] = 255 - row[x * 4 + k];
    }
  }
  // Counts the calls, so a test can tell a pass that did not run from one that changed nothing.
  int runs = 0;
};

TEST_F(SpriteDrawing, EffectPassesRunAfterTheirCameraDrewAndOnlyWhenEnabled) {
  AddSprite(*world, SolidTexture(10, 10, kRed), {0, 0, 0});
  auto* invert = camera->gameObject().AddComponent<InvertPass>();
  auto* off = camera->gameObject().AddComponent<InvertPass>();
  off->SetEnabled(false);
  SDL_Surface* f = Draw();
  EXPECT_EQ(invert->runs, 1);
  EXPECT_EQ(off->runs, 0);
  // Red (255, 0, 0) inverted is (0, 255, 255), which shows that the sprite was already drawn when
  // the pass ran.
  EXPECT_EQ(PixelAt(f, 480, 272), (Rgba{0, 255, 255, 255}));
  // A camera drawn later is not touched by the pass.
  Camera* overlay = AddCamera(*world, "Camera");
  // The greater depth puts this camera after the main one. Its sprite must stay red although the
  // enabled pass covers the whole frame.
  overlay->depth = 5;
  overlay->clearFlags = CameraClearFlags::Depth;
  AddSprite(*world, SolidTexture(10, 10, kRed), {1, 0, 0})->gameObject().SetLayer(3);
  overlay->cullingMask = 1u << 3;
  camera->cullingMask = 1u << 0;
  f = Draw();
  EXPECT_EQ(PixelAt(f, 580, 272), ToRgba(kRed));
}

TEST_F(SpriteDrawing, ScreenshotAndReadPixelsCopyTheLastFrame) {
  AddSprite(*world, SolidTexture(10, 10, kRed), {0, 0, 0});
  Draw();
  // The copy is held by a SurfacePtr, unlike the frame surface, which stays with the renderer.
  SurfacePtr copy = renderer.ReadPixels();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->w, 960);
  EXPECT_EQ(PixelAt(copy.get(), 480, 272), ToRgba(kRed));
  TempDir dir;
  // Reading the file back checks the saved size and pixels as well as the return value.
  ASSERT_TRUE(renderer.SaveScreenshot(dir / "shot.png"));
  auto back = Texture::Load(dir / "shot.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 960);
  EXPECT_EQ(back->height(), 544);
  EXPECT_EQ(PixelAt(back->surface(), 480, 272), ToRgba(kRed));
  EXPECT_EQ(PixelAt(back->surface(), 10, 10), ToRgba(kBackground));

  // The capture must start before the failing save to catch its message. The parent folders do not
  // exist, so the save returns false and the log names the file.
  Log::Capture log;
  EXPECT_FALSE(renderer.SaveScreenshot(dir / "no" / "such" / "folder" / "shot.png"));
  EXPECT_TRUE(log.Contains("shot.png"));
}

TEST_F(SpriteDrawing, HeadlessFrameTakesARequestedSize) {
  // Set before the first frame is drawn. At 272 high there are 50 pixels to a unit, so world (1,
  // 0) lands at 240 + 50 = 290, and the centre shows only background.
  renderer.SetResolution(480, 272, false);
  AddSprite(*world, SolidTexture(20, 20, kRed), {1, 0, 0});
  SDL_Surface* f = Draw();
  EXPECT_EQ(f->w, 480);
  EXPECT_EQ(f->h, 272);
  // Half the pixels per unit at half the height.
  EXPECT_EQ(PixelAt(f, 290, 136), ToRgba(kRed));
  EXPECT_EQ(PixelAt(f, 240, 136), ToRgba(kBackground));
}

}  // namespace
}  // namespace halvion::testing

// The game's own blit against SDL's copies (the way pictures were drawn before it): the same
// scenes must come out the same, texel for texel, over headings, sizes, flips, tints and the
// frame's edges. A camera's clip edge must cut the picture without changing it. And the
// blit's own pixel arithmetic on a row long enough for its four-pixel steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/line_renderer.h"
#include "platform/render/sprite_blit.h"
#include "tests/platform/render_test_frame.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

constexpr int kWidth = 240, kHeight = 136;
const Color kBackground{0.15f, 0.3f, 0.45f, 1};

// A 24 × 16 region of a 40 × 32 sheet. Every texel has its own colour, so a texel picked one
// step off shows; some are half transparent and some fully, so blending and skipping show;
// the rest of the sheet is pure green, which must never show.
std::shared_ptr<const Sprite> PatternSprite() {
  auto sheet = SolidTexture(40, 32, Color{0, 1, 0, 1});
  SDL_Surface* s = sheet->surface();
  const SDL_Rect region{9, 7, 24, 16};
  for (int y = 0; y < region.h; ++y)
    for (int x = 0; x < region.w; ++x) {
      auto* p = static_cast<uint8_t*>(s->pixels) + (region.y + y) * s->pitch + (region.x + x) * 4;
      const uint32_t h = static_cast<uint32_t>(x * 73856093u) ^ static_cast<uint32_t>(y * 19349663u);
      p[0] = static_cast<uint8_t>(40 + (h >> 3) % 200);
      p[1] = static_cast<uint8_t>(x * 10);
      p[2] = static_cast<uint8_t>(y * 15);
      p[3] = (x + y) % 7 == 0 ? 0 : (x * y) % 5 == 0 ? 128 : 255;
    }
  sheet->MarkChanged();
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = sheet;
  sprite->rect = region;
  sprite->pixelsPerUnit = 25;  // one texel a frame pixel at this frame size
  return sprite;
}

struct Placement {
  float heading;
  float scale;
  bool flipX, flipY;
  Color tint;
  Vector3 at;
};

std::string Describe(const Placement& p) {
  return "heading " + std::to_string(p.heading) + " scale " + std::to_string(p.scale) +
         (p.flipX ? " flipX" : "") + (p.flipY ? " flipY" : "") + " tint a " + std::to_string(p.tint.a) +
         " at (" + std::to_string(p.at.x) + "," + std::to_string(p.at.y) + ")";
}

// The camera covering part of the frame, and one covering all of it that maps the world to
// the same frame pixels (same pixels per unit, its centre 6 pixels left of the part's).
const ViewportRect kPart{0.3f, 0.25f, 0.45f, 0.5f};
const SDL_Rect kPartPixels{72, 34, 108, 68};
constexpr float kPartCameraShift = -0.24f;

SDL_Surface* Draw(TestWorld& world, QuadDrawing drawing, const std::shared_ptr<const Sprite>& sprite,
                  const Placement& p, bool part = false, float cameraX = 0) {
  RendererOptions options{kWidth, kHeight};
  options.drawing = drawing;
  auto& renderer = world->AddSystem<Renderer>(options);
  Camera* camera = AddCamera(*world, "Main Camera", {cameraX, 0, -10});
  camera->backgroundColor = kBackground;
  if (part) {
    // Half the frame's height at the same pixels per unit: it shows ±2.16 × ±1.36 units.
    camera->rect = kPart;
    camera->orthographicSize = 1.36f;
  }
  GameObject* o = world->CreateGameObject("sprite");
  o->transform().localPosition = p.at;
  o->transform().localRotation = p.heading;
  o->transform().localScale = {p.scale, p.scale, 1};
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->flipX = p.flipX;
  r->flipY = p.flipY;
  r->color = p.tint;
  world.Frames(1);
  return renderer.frameSurface();
}

// Channels may differ by SDL's rounding of the blend; a texel picked differently is far off.
constexpr int kRounding = 6;
// Background, or outside the clipped camera (the frame's black).
bool Empty(Rgba p) { return p == ToRgba(kBackground) || p == Rgba{0, 0, 0, 255}; }
int Channel(Rgba a, Rgba b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct Difference {
  int lit = 0;     // pixels the reference drew
  int texels = 0;  // both drew, colours far apart
  int edges = 0;   // one drew, the other did not
};
Difference Compare(SDL_Surface* blit, SDL_Surface* reference, const SDL_Rect& area) {
  Difference d;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      const Rgba a = PixelAt(blit, x, y), b = PixelAt(reference, x, y);
      d.lit += !Empty(b);
      if (Channel(a, b) > kRounding) (Empty(a) || Empty(b) ? d.edges : d.texels) += 1;
    }
  return d;
}

// Where a pixel centre falls on a texel edge (exactly 45 degrees, say) either neighbour may
// be picked, and SDL's rotator leaves out some edge pixels. A texel picked one step off
// changes about half the picture.
void ExpectClose(const Difference& d, const std::string& what) {
  ASSERT_GT(d.lit, 8) << what;
  EXPECT_LE(d.texels, 2 + d.lit / 12) << what << " (" << d.lit << " pixels drawn)";
  EXPECT_LE(d.edges, 4 + d.lit / 20) << what << " (" << d.lit << " pixels drawn)";
}

bool SheetShows(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (PixelAt(s, x, y) == Rgba{0, 255, 0, 255}) return true;
  return false;
}

TEST(OwnBlit, MatchesSdlCopiesOverHeadingsSizesFlipsTintsAndClipEdges) {
  const auto sprite = PatternSprite();
  const float headings[] = {0, 12, 45, 90, 137, 180, 270, -33};
  const float scales[] = {1, 0.55f, 1.7f};
  struct Look {
    bool flipX, flipY;
    Color tint;
  };
  const Look looks[] = {{false, false, Color::white()},
                        {true, false, Color{1, 0.5f, 0.25f, 1}},
                        {true, true, Color{1, 1, 1, 0.5f}}};
  // Middle of the frame; across the left and top frame edges; across the right and bottom.
  const Vector3 wheres[] = {{0.2f, 0.1f, 0}, {-4.7f, 2.6f, 0}, {4.75f, -2.55f, 0}};
  const SDL_Rect whole{0, 0, kWidth, kHeight};
  for (float heading : headings)
    for (float scale : scales)
      for (const Look& look : looks) {
        for (Vector3 at : wheres) {
          const Placement p{heading, scale, look.flipX, look.flipY, look.tint, at};
          TestWorld blitWorld, sdlWorld;
          SDL_Surface* blit = Draw(blitWorld, QuadDrawing::Blit, sprite, p);
          SDL_Surface* sdl = Draw(sdlWorld, QuadDrawing::SdlCopies, sprite, p);
          ExpectClose(Compare(blit, sdl, whole), Describe(p));
          ASSERT_FALSE(SheetShows(blit)) << "the sheet around the region shows: " << Describe(p);
        }
        // Across the top-left corner of a camera covering part of the frame: inside it the
        // picture is the one drawn without the clip; outside, nothing is drawn.
        const Placement p{heading, scale, look.flipX, look.flipY, look.tint, {-2.1f, 1.3f, 0}};
        TestWorld partWorld, wholeWorld;
        SDL_Surface* part = Draw(partWorld, QuadDrawing::Blit, sprite, p, true);
        SDL_Surface* unclipped = Draw(wholeWorld, QuadDrawing::Blit, sprite, p, false, kPartCameraShift);
        ExpectClose(Compare(part, unclipped, kPartPixels), Describe(p) + " in a part of the frame");
        SDL_Rect inside = kPartPixels;
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x) {
            const SDL_Point at{x, y};
            if (SDL_PointInRect(&at, &inside)) continue;
            ASSERT_EQ(PixelAt(part, x, y), (Rgba{0, 0, 0, 255}))
                << "drawn outside the camera at " << x << "," << y << ": " << Describe(p);
          }
      }
}

// Lines (untextured quads with a colour per corner) are filled by the game as two triangles
// each, and must cover the pixels SDL's triangles cover, in the same colours.
TEST(OwnFill, LinesMatchSdlsTriangles) {
  struct Case {
    const char* what;
    std::vector<Vector3> points;
    float startWidth, endWidth;
    Color startColor, endColor;
  };
  const Case cases[] = {
      {"a thin level line", {{-4, 0.3f, 0}, {4, 0.3f, 0}}, 0.06f, 0.06f, Color::white(), Color::white()},
      {"a zigzag",
       {{-4, -1, 0}, {-2, 1, 0}, {0, -1, 0}, {2, 1.3f, 0}, {4, -0.7f, 0}},
       0.12f,
       0.12f,
       Color{1, 0.8f, 0.2f, 1},
       Color{1, 0.2f, 0.4f, 1}},
      {"a tapering steep line",
       {{0.2f, -2.5f, 0}, {0.9f, 2.4f, 0}},
       0.6f,
       0.05f,
       Color{0, 1, 1, 1},
       Color{1, 0, 1, 1}},
      {"half transparent, fading out",
       {{-3, 2, 0}, {3, -2, 0}},
       0.4f,
       0.4f,
       Color{1, 1, 1, 0.5f},
       Color{1, 1, 1, 0}},
      {"across the frame's edges",
       {{-6, -3, 0}, {6, 3.5f, 0}},
       0.3f,
       0.3f,
       Color::white(),
       Color{0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SDL_Surface* pictures[2];
    TestWorld worlds[2];
    for (int k = 0; k < 2; ++k) {
      RendererOptions options{kWidth, kHeight};
      options.drawing = k == 0 ? QuadDrawing::Blit : QuadDrawing::SdlCopies;
      auto& renderer = worlds[k]->AddSystem<Renderer>(options);
      AddCamera(*worlds[k], "Main Camera")->backgroundColor = kBackground;
      auto* line = worlds[k]->CreateGameObject("line")->AddComponent<LineRenderer>();
      line->points = c.points;
      line->SetWidth(c.startWidth, c.endWidth);
      line->SetColors(c.startColor, c.endColor);
      worlds[k].Frames(1);
      pictures[k] = renderer.frameSurface();
    }
    ExpectClose(Compare(pictures[0], pictures[1], SDL_Rect{0, 0, kWidth, kHeight}), c.what);
  }
}

// One row of nine texels (two four-pixel steps and one on its own) over a known frame.
TEST(OwnBlit, BlendsTintsAndSkipsLikeSdlsBlendMode) {
  struct Case {
    const char* what;
    Rgba texel;
    BlitTint tint;
    Rgba expected;  // over the frame's (100, 50, 200, 255)
  };
  const Case cases[] = {
      {"opaque replaces", {10, 20, 30, 255}, {}, {10, 20, 30, 255}},
      {"transparent leaves the frame", {10, 20, 30, 0}, {}, {100, 50, 200, 255}},
      // 10·128/255 + 100·127/255 = 54.8; 20·… + 50·… = 34.9; 30·… + 200·… = 114.7
      {"half alpha mixes", {10, 20, 30, 128}, {}, {55, 35, 115, 255}},
      {"tint multiplies colour", {200, 100, 50, 255}, {128, 255, 0, 255}, {100, 100, 0, 255}},
      // alpha 255·64/255 = 64: 250·64/255 + 100·191/255 = 137.6, … + 200·191/255 = 212.5
      {"tint alpha fades", {250, 250, 250, 255}, {255, 255, 255, 64}, {138, 100, 213, 255}},
  };
  for (const Case& c : cases) {
    SurfacePtr texture(SDL_CreateRGBSurfaceWithFormat(0, 9, 1, 32, SDL_PIXELFORMAT_RGBA32));
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, 12, 3, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(texture.get(), nullptr,
                 SDL_MapRGBA(texture->format, c.texel.r, c.texel.g, c.texel.b, c.texel.a));
    SDL_FillRect(frame.get(), nullptr, SDL_MapRGBA(frame->format, 100, 50, 200, 255));
    // The row lands on frame row 1, columns 2..10, under one texel a pixel.
    BlitPlacement placement;
    placement.origin = {2, 2};
    placement.alongU = {11, 2};
    placement.alongV = {2, 1};
    placement.texOrigin = {0, 1};
    placement.texAlongU = {9, 1};
    placement.texAlongV = {0, 0};
    ASSERT_TRUE(BlitPicture(frame.get(), SDL_Rect{0, 0, 12, 3}, texture.get(), placement, c.tint)) << c.what;
    const Rgba around{100, 50, 200, 255};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 12; ++x) {
        const bool covered = y == 1 && x >= 2 && x < 11;
        const Rgba p = PixelAt(frame.get(), x, y);
        EXPECT_EQ(p, covered ? c.expected : around)
            << c.what << " at " << x << "," << y << ": " << testing::Describe(p);
      }
  }
}

}  // namespace
}  // namespace halvion::testing

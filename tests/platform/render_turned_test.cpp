// Turned and mirrored pictures drawn by the game's own blit; the same scene filled as SDL's
// textured triangles is the reference they must match.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/render/text_mesh.h"
#include "tests/platform/render_test_frame.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

const Color kBody{0, 0, 1, 1}, kMark{1, 0, 0, 1}, kAround{1, 1, 0, 1}, kBackground{0.2f, 0.2f, 0.2f, 1};
constexpr int kMarkSize = 8;

// A 40 × 20 region of a larger sheet (the rest of the sheet is kAround): blue with its
// top-right corner marked red. At 100 pixels per unit one texture pixel is one frame pixel.
std::shared_ptr<const Sprite> MarkedSprite() {
  auto sheet = SolidTexture(64, 32, kAround);
  SDL_Surface* s = sheet->surface();
  const SDL_Rect region{10, 5, 40, 20}, mark{region.x + region.w - kMarkSize, region.y, kMarkSize, kMarkSize};
  Rgba body = ToRgba(kBody), red = ToRgba(kMark);
  SDL_FillRect(s, &region, SDL_MapRGBA(s->format, body.r, body.g, body.b, body.a));
  SDL_FillRect(s, &mark, SDL_MapRGBA(s->format, red.r, red.g, red.b, red.a));
  sheet->MarkChanged();
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = sheet;
  sprite->rect = region;
  return sprite;
}

// The two ways of drawing round differently: the triangles sample the texture at pixel
// corners, the blit (as SDL's rotator) half a cell off pixel centres, and places a turned
// copy on whole pixels. So the same picture may land about a pixel apart; a pixel
// counts as unmatched when nothing within one pixel of it in the other picture has its colour.
constexpr int kReach = 1;

bool Close(Rgba p, Rgba q) {
  return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) <= 48;
}

int Unmatched(SDL_Surface* a, SDL_Surface* b) {
  int unmatched = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      const Rgba p = PixelAt(a, x, y);
      bool found = false;
      for (int dy = -kReach; dy <= kReach && !found; ++dy)
        for (int dx = -kReach; dx <= kReach && !found; ++dx) {
          const int qx = std::clamp(x + dx, 0, b->w - 1), qy = std::clamp(y + dy, 0, b->h - 1);
          found = Close(p, PixelAt(b, qx, qy));
        }
      unmatched += !found;
    }
  return unmatched;
}

int Lit(SDL_Surface* s) {
  int lit = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) lit += !(PixelAt(s, x, y) == ToRgba(kBackground));
  return lit;
}

// The same scene drawn with the blit and with triangles only.
struct Pair {
  explicit Pair(const std::function<void(World&)>& build) {
    RendererOptions reference;
    reference.drawing = QuadDrawing::SdlTriangles;
    fast = &copies->AddSystem<Renderer>();
    slow = &triangles->AddSystem<Renderer>(reference);
    for (TestWorld* w : {&copies, &triangles}) {
      AddCamera(**w, "Main Camera")->backgroundColor = kBackground;
      build(**w);
      w->Frames(1);
    }
  }
  SDL_Surface* copied() const { return fast->frameSurface(); }
  SDL_Surface* filled() const { return slow->frameSurface(); }
  TestWorld copies, triangles;
  Renderer* fast = nullptr;
  Renderer* slow = nullptr;
};

// Checked both ways round, so a part missing from either picture shows. The allowance is
// well under a misplaced mark (8 % of the sprite) or a picture a pixel further off.
void ExpectSamePicture(const Pair& pair, const std::string& what) {
  const int lit = Lit(pair.filled());
  ASSERT_GT(lit, 0) << what;
  const int allowed = lit / 25 + 4;
  EXPECT_LE(Unmatched(pair.copied(), pair.filled()), allowed) << what;
  EXPECT_LE(Unmatched(pair.filled(), pair.copied()), allowed) << what;
  EXPECT_NEAR(Lit(pair.copied()), lit, allowed) << what;
}

TEST(TurnedSprites, MarkedCornerFollowsTheHeadingAndMatchesTheTriangles) {
  struct Case {
    float heading;  // degrees, counter-clockwise; 0 faces +y
    bool flipX;
  };
  const Case cases[] = {{0, false}, {30, false}, {90, false}, {180, false}, {270, false}, {-45, false},
                        {0, true},  {30, true},  {90, true},  {180, true},  {270, true},  {-45, true}};
  const auto sprite = MarkedSprite();
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.heading) + (c.flipX ? " flipped" : "");
    Pair pair([&](World& w) {
      GameObject* o = w.CreateGameObject("plane");
      o->transform().localRotation = c.heading;
      auto* r = o->AddComponent<SpriteRenderer>();
      r->sprite = sprite;
      r->flipX = c.flipX;
    });
    ExpectSamePicture(pair, what);

    // The mark's centre sits 6 px ahead of the centre and 16 px to the right (left when
    // flipped), with forward (-sin h, cos h) and right (cos h, sin h) in world axes.
    const float h = c.heading * Mathf::Deg2Rad;
    const Vector2 forward{-std::sin(h), std::cos(h)}, right{std::cos(h), std::sin(h)};
    const float ahead = 10 - kMarkSize / 2.f, aside = (20 - kMarkSize / 2.f) * (c.flipX ? -1 : 1);
    auto frameAt = [](Vector2 world) { return Vector2{480 + world.x, 272 - world.y}; };
    const Vector2 mark = frameAt(forward * ahead + right * aside);
    const Vector2 otherCorner = frameAt(forward * -ahead + right * -aside);
    SDL_Surface* f = pair.copied();
    EXPECT_EQ(PixelAt(f, std::lround(mark.x), std::lround(mark.y)), ToRgba(kMark)) << what;
    EXPECT_EQ(PixelAt(f, std::lround(otherCorner.x), std::lround(otherCorner.y)), ToRgba(kBody)) << what;
    // Nothing of the sheet around the region shows.
    int sheetPixels = 0;
    for (int y = 0; y < f->h; ++y)
      for (int x = 0; x < f->w; ++x) sheetPixels += PixelAt(f, x, y) == ToRgba(kAround);
    EXPECT_EQ(sheetPixels, 0) << what;
  }
}

TEST(TurnedSprites, OtherDrawsMatchTheTriangles) {
  const auto sprite = MarkedSprite();
  auto add = [&](World& w, Vector3 at, float heading) {
    GameObject* o = w.CreateGameObject("sprite");
    o->transform().localPosition = at;
    o->transform().localRotation = heading;
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    return r;
  };
  struct Case {
    const char* what;
    std::function<void(World&)> build;
  };
  const Case cases[] = {
      {"tint and half alpha, then the same texture untinted each way (the tint does not stay)",
       [&](World& w) {
         add(w, {-1, 0, 0}, 30)->color = Color{1, 0.5f, 1, 0.5f};
         add(w, {1, 0, 0}, 30);
         add(w, {0, 1, 0}, 0);
         add(w, {0, -1, 0}, 20)->material().SetMainTextureScale({2, 1});
       }},
      {"flipY and flipX together",
       [&](World& w) {
         SpriteRenderer* r = add(w, {0, 0, 0}, 75);
         r->flipX = r->flipY = true;
       }},
      {"uneven scale on the sprite itself stays a rectangle",
       [&](World& w) {
         add(w, {0, 0, 0}, 40)->transform().localScale = {3, 1.5f, 1};
       }},
      {"a mirrored scale",
       [&](World& w) {
         add(w, {0, 0, 0}, 20)->transform().localScale = {-2, 2, 1};
       }},
      {"a turned parent with uneven scale skews the child",
       [&](World& w) {
         GameObject* parent = w.CreateGameObject("parent");
         parent->transform().localScale = {3, 1, 1};
         SpriteRenderer* r = add(w, {0, 0, 0}, 35);
         r->transform().SetParent(&parent->transform(), false);
       }},
      {"a repeated material texture",
       [&](World& w) {
         SpriteRenderer* r = add(w, {0, 0, 0}, 25);
         r->transform().localScale = {3, 3, 1};
         r->material().SetMainTextureScale({2, 1});
         r->material().SetMainTextureOffset({0.3f, 0});
       }},
      {"a rolled camera",
       [&](World& w) {
         add(w, {0.5f, 0.2f, 0}, 10);
         Camera* cam = w.FindObjectsOfType<Camera>().front();
         cam->transform().localRotation = 55;
       }},
      {"sprites partly outside the frame",
       [&](World& w) {
         add(w, {-4.7f, 2.6f, 0}, 30);
         add(w, {4.8f, -2.65f, 0}, 120);
       }},
      {"turned text",
       [&](World& w) {
         GameObject* o = w.CreateGameObject("text");
         o->transform().localRotation = 20;
         auto* t = o->AddComponent<TextMesh>();
         t->text = "Score 1234";
         t->fontSize = 40;
         t->characterSize = 0.1f;
       }},
  };
  for (const Case& c : cases) ExpectSamePicture(Pair(c.build), c.what);
}

}  // namespace
}  // namespace halvion::testing

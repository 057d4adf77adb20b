#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/log.h"
#include "platform/render/fonts.h"
#include "platform/render/text_cache.h"
#include "platform/render/text_mesh.h"
#include "tests/platform/render_test_frame.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// The box of pixels that differ from black, in top-left frame pixels.
struct Lit {
  int count = 0;
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
  float centreX() const { return (minX + maxX + 1) / 2.f; }
  float centreY() const { return (minY + maxY + 1) / 2.f; }
};

Lit LitPixels(SDL_Surface* s) {
  Lit lit;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Rgba p = PixelAt(s, x, y);
      if (p.r + p.g + p.b == 0) continue;
      ++lit.count;
      lit.minX = std::min(lit.minX, x);
      lit.maxX = std::max(lit.maxX, x);
      lit.minY = std::min(lit.minY, y);
      lit.maxY = std::max(lit.maxY, y);
    }
  return lit;
}

class TextDrawing : public ::testing::Test {
 protected:
  TextDrawing() : renderer(world->AddSystem<Renderer>()) {
    AddCamera(*world, "Main Camera")->backgroundColor = Color::black();
  }
  TextMesh* AddText(const std::string& s, Vector3 at = {0, 0, 0}) {
    GameObject* o = world->CreateGameObject("text");
    o->transform().localPosition = at;
    auto* t = o->AddComponent<TextMesh>();
    t->text = s;
    t->fontSize = 40;
    t->characterSize = 0.1f;  // one font pixel = one frame pixel at 100 pixels per unit
    return t;
  }
  SDL_Surface* Draw() {
    world.Frames(1);
    return renderer.frameSurface();
  }
  TestWorld world;
  Renderer& renderer;
};

TEST(Font, CoversKanaAndKanji) {
  TTF_Font* font = Fonts::Get(32);
  ASSERT_NE(font, nullptr) << "no font among the candidates opened";
  for (char32_t c : {U'日', U'本', U'語', U'あ', U'ア', U'億', U'円', U'A', U'7'})
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "missing glyph U+" << std::hex << static_cast<unsigned>(c);
}

TEST_F(TextDrawing, JapaneseAndEnglishDrawDifferentNonEmptyPictures) {
  TextMesh* t = AddText("日本語", {0, 0, 0});
  t->anchor = TextAnchor::MiddleCenter;
  SurfacePtr japanese(SDL_DuplicateSurface(Draw()));
  t->text = "English";
  SurfacePtr english(SDL_DuplicateSurface(Draw()));
  Lit jp = LitPixels(japanese.get()), en = LitPixels(english.get());
  // Three 40-pixel glyphs cover a good few hundred pixels; a missing-glyph box far fewer.
  EXPECT_GT(jp.count, 300);
  EXPECT_GT(en.count, 300);
  int differing = 0;
  for (int y = 0; y < japanese->h; ++y)
    for (int x = 0; x < japanese->w; ++x)
      if (!(PixelAt(japanese.get(), x, y) == PixelAt(english.get(), x, y))) ++differing;
  EXPECT_GT(differing, 300);
  // Three full-width glyphs at 40 pixels are about 120 pixels wide.
  EXPECT_NEAR(jp.maxX - jp.minX + 1, 120, 12);
}

TEST_F(TextDrawing, AnchorPlacesTheBlockAroundThePosition) {
  struct Case {
    TextAnchor anchor;
    int column, row;  // where the position sits: 0 left/top, 1 centre, 2 right/bottom
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::LowerRight, 2, 2},
      {TextAnchor::UpperCenter, 1, 0}, {TextAnchor::MiddleLeft, 0, 1},   {TextAnchor::LowerCenter, 1, 2},
  };
  TextMesh* t = AddText("HHHH", {0, 0, 0});  // plain capitals: no descenders to skew the box
  for (const Case& c : cases) {
    t->anchor = c.anchor;
    Lit lit = LitPixels(Draw());
    ASSERT_GT(lit.count, 0);
    const int x = 480, y = 272, slack = 12;
    std::string what = "anchor " + std::to_string(static_cast<int>(c.anchor));
    if (c.column == 0) EXPECT_NEAR(lit.minX, x, slack) << what;
    if (c.column == 1) EXPECT_NEAR(lit.centreX(), x, slack) << what;
    if (c.column == 2) EXPECT_NEAR(lit.maxX, x, slack) << what;
    if (c.row == 0) EXPECT_GE(lit.minY, y) << what;
    if (c.row == 1) EXPECT_NEAR(lit.centreY(), y, slack) << what;
    if (c.row == 2) EXPECT_LE(lit.maxY, y) << what;
  }
}

TEST_F(TextDrawing, LinesStackAndAlign) {
  TextMesh* t = AddText("HH\nHHHHHH", {0, 0, 0});
  t->anchor = TextAnchor::UpperLeft;
  Lit two = LitPixels(Draw());
  t->text = "HH";
  Lit one = LitPixels(Draw());
  EXPECT_GT(two.maxY - two.minY, (one.maxY - one.minY) * 2);
  // Right alignment: the short first line ends where the long one does.
  t->text = "HH\nHHHHHH";
  t->alignment = TextAlignment::Right;
  SDL_Surface* f = Draw();
  int firstLineRight = -1;
  for (int x = 0; x < f->w; ++x)
    for (int y = two.minY; y < two.minY + 20; ++y)
      if (PixelAt(f, x, y).r > 0) firstLineRight = std::max(firstLineRight, x);
  EXPECT_NEAR(firstLineRight, two.maxX, 4);
  // Wider spacing moves the second line down.
  t->alignment = TextAlignment::Left;
  t->lineSpacing = 2;
  Lit spaced = LitPixels(Draw());
  EXPECT_GT(spaced.maxY - spaced.minY, two.maxY - two.minY + 30);
}

TEST_F(TextDrawing, ColourTintsTheGlyphsAndCharacterSizeScales) {
  TextMesh* t = AddText("HHH", {0, 0, 0});
  t->color = Color{1, 0, 0, 1};
  SDL_Surface* f = Draw();
  Lit lit = LitPixels(f);
  for (int y = lit.minY; y <= lit.maxY; ++y)
    for (int x = lit.minX; x <= lit.maxX; ++x) {
      Rgba p = PixelAt(f, x, y);
      ASSERT_EQ(p.g, 0);
      ASSERT_EQ(p.b, 0);
    }
  t->characterSize = 0.2f;
  Lit doubled = LitPixels(Draw());
  EXPECT_NEAR(doubled.maxX - doubled.minX, (lit.maxX - lit.minX) * 2, 4);
}

// The bright runs down one column of the frame, between rows y0 and y1.
int RunsDownColumn(SDL_Surface* s, int x, int y0, int y1) {
  int runs = 0;
  bool inRun = false;
  for (int y = y0; y <= y1; ++y) {
    bool lit = PixelAt(s, x, y).r > 110;
    runs += lit && !inRun;
    inRun = lit;
  }
  return runs;
}

TEST_F(TextDrawing, SmallTextKeepsItsStrokes) {
  // A big font size drawn small (as the hangar panel does): the line must not be a
  // big picture thinned by sampling. Every "E" keeps its three bars at every small height,
  // also when the block is narrowed to its maxWidth or sits between frame pixels.
  struct Case {
    int fontSize;
    float characterSize;  // 0.1 draws a font pixel as one frame pixel
    float widthFraction;  // maxWidth as a part of the block's natural width (0: none)
    Vector3 at;
  };
  const Case cases[] = {
      {20, 0.05f, 0, {}},
      {24, 0.045f, 0, {}},
      {28, 0.04f, 0, {}},
      {40, 0.03f, 0, {}},
      {100, 0.012f, 0, {}},
      {17, 0.1f, 0.9f, {}},
      {17, 0.1f, 0.75f, {}},
      {24, 0.1f, 0.6f, {}},
      {17, 0.1f, 0, {0.0037f, 0.0042f, 0}},
      {17, 0.1f, 0.8f, {0.0061f, -0.0029f, 0}},
  };
  const std::string text = "EEEEEEEEEE";
  TextMesh* t = AddText(text, {0, 0, 0});
  for (const Case& c : cases) {
    t->fontSize = c.fontSize;
    t->characterSize = c.characterSize;
    t->maxWidth = 0;
    t->transform().localPosition = c.at;
    if (c.widthFraction > 0) {
      Draw();
      t->maxWidth = (t->drawnBounds.max.x - t->drawnBounds.min.x) * c.widthFraction;
    }
    SDL_Surface* f = Draw();
    Lit lit = LitPixels(f);
    ASSERT_GT(lit.count, 0);
    if (c.widthFraction > 0) EXPECT_LE(t->drawnBounds.max.x - t->drawnBounds.min.x, t->maxWidth + 1e-4f);
    // Through the bars of each letter, right of its upright stroke.
    const float letter = (lit.maxX - lit.minX + 1) / static_cast<float>(text.size());
    for (size_t k = 0; k < text.size(); ++k) {
      const int x = lit.minX + static_cast<int>(letter * (k + 0.7f));
      EXPECT_EQ(RunsDownColumn(f, x, lit.minY, lit.maxY), 3)
          << "fontSize " << c.fontSize << " characterSize " << c.characterSize << " width " << c.widthFraction
          << " letter " << k;
    }
  }
}

TEST_F(TextDrawing, NarrowedBlockIsFittedAgainWhenWhatItFitsChanges) {
  // One text narrowed to its maxWidth, then changed in turn; after each change it covers what
  // a text made fresh with the same fields covers, so a size kept from before never shows.
  struct Change {
    const char* what;
    std::function<void(TextMesh&)> apply;
  };
  const Change changes[] = {
      {"the same again", [](TextMesh&) {}},
      {"a longer text", [](TextMesh& t) { t.text = "WWWWWWWWWWWWWWWW"; }},
      {"a shorter text", [](TextMesh& t) { t.text = "WW"; }},
      {"a narrower width", [](TextMesh& t) { t.maxWidth = 0.6f; }},
      {"a wider width", [](TextMesh& t) { t.maxWidth = 2.5f; }},
      {"a bigger font", [](TextMesh& t) { t.fontSize = 60; }},
      {"a smaller character size", [](TextMesh& t) { t.characterSize = 0.07f; }},
      {"no width", [](TextMesh& t) { t.maxWidth = 0; }},
      {"a width again", [](TextMesh& t) { t.maxWidth = 1.2f; }},
  };
  TextMesh* t = AddText("WWWWWWWW", {0, 1, 0});
  t->maxWidth = 1.2f;
  Draw();
  for (const Change& c : changes) {
    c.apply(*t);
    TextMesh* fresh = AddText(t->text, {0, -1, 0});
    fresh->fontSize = t->fontSize;
    fresh->characterSize = t->characterSize;
    fresh->maxWidth = t->maxWidth;
    Draw();
    const Bounds& kept = t->drawnBounds;
    const Bounds& made = fresh->drawnBounds;
    EXPECT_NEAR(kept.max.x - kept.min.x, made.max.x - made.min.x, 1e-4f) << c.what;
    EXPECT_NEAR(kept.max.y - kept.min.y, made.max.y - made.min.y, 1e-4f) << c.what;
    if (t->maxWidth > 0) EXPECT_LE(kept.max.x - kept.min.x, t->maxWidth + 1e-4f) << c.what;
    world->Destroy(&fresh->gameObject());
  }
}

TEST(TextMade, ListsLiveTextsInTheOrderMadeAndForgetsFreedOnes) {
  TestWorld world;
  GameObject* a = world->CreateGameObject("a");
  GameObject* b = world->CreateGameObject("b");
  // Made in this order, whatever the order of their objects.
  auto* second = b->AddComponent<TextMesh>();
  auto* first = a->AddComponent<TextMesh>();
  auto* third = b->AddComponent<TextMesh>();
  auto inWorld = [&] {
    std::vector<TextMesh*> out;
    for (TextMesh* t : TextMesh::Made())
      if (t->LiveIn(*world)) out.push_back(t);
    return out;
  };
  EXPECT_EQ(inWorld(), (std::vector<TextMesh*>{second, first, third}));
  TextMesh loose;  // on no object: listed, but in no world
  EXPECT_FALSE(loose.LiveIn(*world));
  world->Destroy(a);
  EXPECT_EQ(inWorld(), (std::vector<TextMesh*>{second, third})) << "a text on its way out is not live";
  world.Frames(1);
  EXPECT_EQ(std::count(TextMesh::Made().begin(), TextMesh::Made().end(), first), 0) << "freed, still listed";
  {
    TestWorld other;
    auto* elsewhere = other->CreateGameObject("c")->AddComponent<TextMesh>();
    EXPECT_FALSE(elsewhere->LiveIn(*world));
    EXPECT_TRUE(elsewhere->LiveIn(*other));
  }
  EXPECT_EQ(inWorld(), (std::vector<TextMesh*>{second, third}));
}

TEST(TextRasterSize, FollowsTheFrameAndStaysBounded) {
  struct Case {
    int fontSize;
    float scale;
    int expected;
  };
  const Case cases[] = {
      {40, 1, 40}, {100, 0.12f, 12}, {16, 2, 32}, {100, 0.001f, 1}, {100, 50, TextMesh::kMaxRasterSize},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextMesh::RasterSize(c.fontSize, c.scale), c.expected) << c.fontSize << " x " << c.scale;
}

TEST_F(TextDrawing, RenderedLinesAreReusedAndUnusedOnesDropped) {
  TextMesh* t = AddText("first", {0, 0, 0});
  world.Frames(3);
  EXPECT_EQ(renderer.textCache().size(), 1u);
  t->color = Color{0, 1, 0, 0.5f};  // a colour change needs no new picture
  world.Frames(3);
  EXPECT_EQ(renderer.textCache().size(), 1u);
  t->text = "second";
  world.Frames(200);
  EXPECT_EQ(renderer.textCache().size(), 1u);
}

TEST_F(TextDrawing, WithoutAnyFontTextIsSkippedWithOneLogLine) {
  AddText("skipped");
  Log::Capture log;
  Fonts::SetCandidates({"/no/such/font.ttf"});
  SDL_Surface* f = Draw();
  world.Frames(5);
  Fonts::SetCandidates(Fonts::DefaultCandidates());
  EXPECT_EQ(LitPixels(f).count, 0);
  int lines = 0;
  for (const auto& l : log.lines()) lines += l.find("no font") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(log.Contains("/no/such/font.ttf"));
}

}  // namespace
}  // namespace halvion::testing

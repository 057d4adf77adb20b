/*
 * Checks how files in a content folder become sprites, textures, components and sorting layers,
 * and what is logged when those files are faulty. Each test opens a TestWorld on a folder, then
 * loads sprites or builds templates from it; sprite lookups that name no folder use that of the
 * current world. Drawing tests add a Renderer and a camera, run a frame and read pixels back. The
 * sprite cache and the sorting layers outlive a world, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/content/registry.h"
#include "platform/log.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/register_render.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_sheets.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/layers.h"
#include "tests/platform/render_test_frame.h"
#include "tests/support/test_world.h"
#include "ui/class_tool_sprites.h"

namespace halvion::testing {
namespace {

namespace fs = std::filesystem;

class RenderContent : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderComponents(ComponentRegistry::Global());
    // A sheet's faults are logged on its first read, so a cache left by an earlier test would
    // leave the log checks with nothing to find.
    Sprites::ClearCache();
  }
  // Opening a world can replace the layer list with the folder's own, so the defaults go back for
  // whichever test runs next.
  void TearDown() override { SortingLayers::Configure(SortingLayers::Defaults()); }
};

TEST_F(RenderContent, SheetsGiveNamedSpritesWithRectPivotAndScale) {
  TestWorld world(Fixture("render"));
  auto right = ClassTool::Load("sheet", "right");
  ASSERT_TRUE(right);
  EXPECT_EQ(right->rect.x, 32);
  EXPECT_EQ(right->rect.w, 32);
  // The outer brackets stop the macro from reading the comma inside the braces as one between its
  // arguments.
  EXPECT_EQ(right->size(), (Vector2{1, 1}));  // 32 pixels at 32 per unit
  EXPECT_EQ(right->pivot, (Vector2{0.5f, 0.5f}));
  auto left = ClassTool::Load("sheet", "left");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->pivot, (Vector2{0, 0}));
  EXPECT_EQ(left->pixelsPerUnit, 100);
  EXPECT_EQ(left->texture, right->texture);  // one picture per sheet
  // Texture coordinates count from the sheet's corner, not the sprite's: x 40 lies in the right
  // sprite, which covers 32 to 63.
  EXPECT_EQ(PixelAt(right->texture->surface(), 40, 10), (Rgba{0, 255, 0, 255}));

  // A sheet without a list is one sprite of the whole picture, named like the sheet.
  auto whole = Sprites::Load("whole");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->rect.w, 64);
  EXPECT_EQ(whole->size(), (Vector2{1, 0.5f}));
  // A plain picture path works as a sprite too.
  auto picture = Sprites::Load("plain");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->rect.w, 20);
  // 20 pixels make 0.2 units: a bare picture counts 100 pixels to the unit.
  EXPECT_EQ(picture->size(), (Vector2{0.2f, 0.1f}));
}

// A sheet's picture is decoded only when something asks for its pixels; one that then fails to
// decode is said once and drawn blank, its sprites keeping their places.
TEST_F(RenderContent, SheetPicturesDecodeWhenFirstDrawn) {
  TempDir dir;
  fs::create_directories(dir.path() / "sprites");
  fs::copy_file(Fixture("render") / "sprites" / "sheet.svg", dir.path() / "sprites" / "sheet.svg");
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir.path() / "sprites" / name, std::ios::binary) << text;
  };
  write("good.json", R"({"texture": "sheet.svg", "sprites": {"a": {"rect": [32, 0, 32, 32]}}})");
  // A PNG whose header gives 16 x 8 and whose pixels are not there.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x08\x08\x06\0\0\0", 29);
  write("cut.png", png + std::string(4, '\0') + "garbage");
  write("cut.json", R"({"texture": "cut.png", "sprites": {"b": {"rect": [8, 0, 8, 8]}}})");
  TestWorld world(dir.path());

  auto a = Sprites::Load("good", "a");
  ASSERT_TRUE(a);
  // Has to come before the first surface() call, which decodes. The width below is known without
  // the pixels.
  EXPECT_FALSE(a->texture->decoded());
  EXPECT_EQ(a->texture->width(), 64);
  EXPECT_EQ(PixelAt(a->texture->surface(), 40, 10), (Rgba{0, 255, 0, 255}));
  EXPECT_TRUE(a->texture->decoded());

  Log::Capture log;
  auto b = Sprites::Load("cut", "b");
  ASSERT_TRUE(b);
  EXPECT_TRUE(log.lines().empty()) << "nothing decoded yet";
  SDL_Surface* blank = b->texture->surface();
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->w, 16);
  EXPECT_EQ(blank->h, 8);
  // Column 9 lies in the sprite's own rect, columns 8 to 15, so its part of the blank is fully
  // clear, not black.
  EXPECT_EQ(PixelAt(blank, 9, 3), (Rgba{0, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("cut.png"));
  EXPECT_TRUE(log.Contains("drawn blank"));
  EXPECT_EQ(b->texture->surface(), blank);
  EXPECT_EQ(log.lines().size(), 1u) << "said once";
  // A content check still decodes at once and names the fault.
  std::vector<std::string> problems = Sprites::CheckSheet(dir.path(), "cut");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("cannot be decoded"), std::string::npos) << problems[0];

  // A picture named by its path (a fade's cover or mask) waits for its first drawing too.
  fs::copy_file(Fixture("render") / "sprites" / "plain.svg", dir.path() / "sprites" / "plain.svg");
  auto plain = Sprites::LoadTexture(dir.path(), "plain");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->decoded());
  EXPECT_EQ(plain->width(), 20);
  EXPECT_EQ(plain->height(), 10);
  EXPECT_EQ(PixelAt(plain->surface(), 12, 4), (Rgba{0, 0, 255, 255}));
  EXPECT_TRUE(plain->decoded());
  {
    // A fresh capture, since the outer one already holds the sheet's message. The fault is
    // reported anew for this texture, so it is not the one the sheet holds.
    Log::Capture plainLog;
    auto cut = Sprites::LoadTexture(dir.path(), "cut");
    ASSERT_TRUE(cut);
    EXPECT_TRUE(plainLog.lines().empty()) << "nothing decoded yet";
    EXPECT_EQ(PixelAt(cut->surface(), 9, 3), (Rgba{0, 0, 0, 0}));
    EXPECT_TRUE(plainLog.Contains("drawn blank"));
  }
  // One whose header is not a picture's is refused at once, as before.
  write("junk.png", "not a picture at all");
  Log::Capture junkLog;
  // The cut picture's header still gave a size to draw blank; here there is none, so the result is
  // null.
  EXPECT_EQ(Sprites::LoadTexture(dir.path(), "junk"), nullptr);
  EXPECT_TRUE(junkLog.Contains("junk.png"));
}

// Sprites asked for by path are kept per content folder: the same path in two folders gives
// each folder's own sprite, asked again it gives the one already made, and a missing one stays
// missing and is said once.
TEST_F(RenderContent, SpritesByPathBelongToTheirContentFolder) {
  TempDir first, second;
  // Both folders get a sheet and a sprite of the same names; only the rect's x differs, which
  // tells whose sprite came back.
  auto sheet = [](const TempDir& dir, int x) {
    fs::create_directories(dir.path() / "sprites");
    fs::copy_file(Fixture("render") / "sprites" / "sheet.svg", dir.path() / "sprites" / "sheet.svg");
    std::ofstream(dir.path() / "sprites" / "s.json")
        << R"({"texture": "sheet.svg", "sprites": {"x": {"rect": [)" << x << R"(, 0, 16, 16]}}})";
  };
  sheet(first, 0);
  sheet(second, 32);
  TestWorld a(first.path());
  auto fromFirst = Sprites::Load("s/x");
  ASSERT_TRUE(fromFirst);
  EXPECT_EQ(fromFirst->rect.x, 0);
  {
    TestWorld b(second.path());
    auto fromSecond = Sprites::Load("s/x");
    ASSERT_TRUE(fromSecond);
    EXPECT_EQ(fromSecond->rect.x, 32);
  }
  // The second world took over the lookups and is gone by now, so the first must be made current
  // before its folder is searched again.
  a->MakeCurrent();
  EXPECT_EQ(Sprites::Load("s/x"), fromFirst);
  EXPECT_EQ(Sprites::Load("s", "x"), fromFirst);
  Log::Capture log;
  EXPECT_EQ(Sprites::Load("s/nothing"), nullptr);
  EXPECT_EQ(Sprites::Load("s/nothing"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u) << "said once";
  EXPECT_TRUE(log.Contains("nothing"));
  // Forgotten with the rest of the cache: the path is looked up afresh.
  Sprites::ClearCache();
  auto again = Sprites::Load("s/x");
  ASSERT_TRUE(again);
  // fromFirst still holds the old sprite, so the new one cannot have the same address by chance.
  EXPECT_NE(again, fromFirst);
  EXPECT_EQ(again->rect.x, 0);
}

TEST_F(RenderContent, MissingOrBrokenSpritesGiveNullAndSayWhat) {
  TestWorld world(Fixture("render"));
  struct Case {
    const char* sheet;
    const char* name;
    std::vector<std::string> logged;
  };
  // Order matters: the broken entry has to be the first case on its sheet, as the next case finds
  // that sheet already read.
  const Case cases[] = {
      // Broken entries are reported when the sheet is first read.
      {"sheet", "bad", {"sheet.json", "sprites.bad", "sprites.outside", "64 x 32"}},
      {"sheet", "nothing", {"sheet", "nothing"}},
      {"nosheet", "x", {"nosheet"}},
      {"broken", "x", {"broken.json", "JSON"}},
  };
  for (const Case& c : cases) {
    Log::Capture log;
    EXPECT_EQ(ClassTool::Load(c.sheet, c.name), nullptr) << c.sheet << "/" << c.name;
    for (const std::string& text : c.logged)
      EXPECT_TRUE(log.Contains(text)) << c.sheet << "/" << c.name << ": " << text;
  }
  // A missing sprite in content leaves the renderer without a sprite; building goes on.
  Log::Capture log;
  GameObject* o = world->Instantiate("MissingSprite");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetComponent<SpriteRenderer>()->sprite, nullptr);
}

// Builds one template with a camera on the root and named children for the other components, then
// compares their fields with the expected values. Component pointers are asserted first, so a
// missing component ends the test instead of crashing it.
TEST_F(RenderContent, TemplateFieldsReachTheComponents) {
  TestWorld world(Fixture("render"));
  GameObject* root = world->Instantiate("Everything");
  ASSERT_NE(root, nullptr);

  auto* cam = root->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->orthographicSize, 4);
  EXPECT_EQ(cam->rect, (ViewportRect{0, 0.1f, 1, 0.8f}));
  EXPECT_EQ(cam->depth, 2);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
  EXPECT_EQ(cam->cullingMask, 1u << 5);

  auto* sprite = root->transform().Find("Sprite")->gameObject().GetComponent<SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  ASSERT_TRUE(sprite->sprite);
  EXPECT_EQ(sprite->sprite->name, "sheet/right");
  EXPECT_EQ(sprite->color, (Color{1, 0.5f, 0.25f, 1}));
  EXPECT_TRUE(sprite->flipX);
  EXPECT_EQ(sprite->sortingLayerName, "Front");
  EXPECT_EQ(sprite->sortingOrder, 7);
  Material& m = sprite->material();
  // 128 / 255 is about 0.50196, which the tolerance keeps apart from a plain 0.5.
  EXPECT_NEAR(m.color.r, 128 / 255.f, 1e-4f);
  EXPECT_EQ(m.mainTextureOffset(), (Vector2{0.5f, 0}));
  EXPECT_EQ(m.GetFloat("_Cutoff"), -1);
  ASSERT_TRUE(m.GetTexture("_MaskTex"));
  EXPECT_EQ(m.GetTexture("_MaskTex")->width(), 64);

  auto* text = root->transform().Find("Text")->gameObject().GetComponent<TextMesh>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "ハルビオン");
  EXPECT_EQ(text->fontSize, 48);
  EXPECT_EQ(text->anchor, TextAnchor::LowerRight);
  EXPECT_EQ(text->alignment, TextAlignment::Center);
  EXPECT_EQ(text->characterSize, 0.05f);
  EXPECT_EQ(text->lineSpacing, 1.5f);
  EXPECT_EQ(text->sortingOrder, -2);

  auto* line = root->transform().Find("Line")->gameObject().GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->GetPosition(2), (Vector3{3, 1, 0}));
  EXPECT_EQ(line->startWidth, 0.3f);
  EXPECT_EQ(line->endWidth, 0.3f);
  EXPECT_EQ(line->endColor, (Color{0, 1, 0, 1}));
  EXPECT_FALSE(line->useWorldSpace);

  auto* ps = root->transform().Find("Particles")->gameObject().GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->startSize, (MinMax{0.1f, 0.3f}));
  EXPECT_EQ(ps->startSpeed, MinMax{4});
  EXPECT_EQ(ps->startLifetime, (MinMax{1, 2}));
  ASSERT_EQ(ps->bursts.size(), 1u);
  EXPECT_EQ(ps->bursts[0].time, 0.25f);
  EXPECT_EQ(ps->bursts[0].count, 30);
  EXPECT_FALSE(ps->loop);
  EXPECT_FALSE(ps->isPlaying());  // playOnAwake off
  EXPECT_EQ(ps->shape, ParticleShape::Circle);
  EXPECT_EQ(ps->arc, 180);
  EXPECT_EQ(ps->simulationSpace, ParticleSpace::World);
  EXPECT_TRUE(ps->useUnscaledTime);
  EXPECT_EQ(ps->maxParticles, 64);
  EXPECT_TRUE(ps->colorOverLifetime);
  ASSERT_TRUE(ps->sprite);
  EXPECT_EQ(ps->sprite->name, "sheet/left");
}

TEST_F(RenderContent, QuadShowsItsMaterialPicture) {
  TestWorld world(Fixture("render"));
  Renderer& renderer = world->AddSystem<Renderer>();
  AddCamera(*world, "Main Camera");
  GameObject* root = world->Instantiate("Everything");
  ASSERT_NE(root, nullptr);
  // The template brings its own camera and other visible children. Both are switched off so that
  // the frame shows the quad alone, through the main camera.
  root->GetComponent<Camera>()->SetEnabled(false);
  for (Transform* child : root->transform().children())
    if (child->gameObject().name != "Quad") child->gameObject().SetActive(false);
  // At 100 pixels per unit the quad measures 960 by 544 pixels, so two opposite corners and the
  // centre must all show it.
  world.Frames(1);
  // A 9.6 × 5.44 quad of the blue picture at half blue: the whole frame.
  for (auto [x, y] : {std::pair{0, 0}, {959, 543}, {480, 272}})
    EXPECT_EQ(PixelAt(renderer.frameSurface(), x, y), (Rgba{0, 0, 128, 255})) << x << "," << y;
}

// A bad field value refuses the whole object, whereas a missing sprite only leaves its renderer
// empty. The log has to hold both the faulty text and the template's file.
TEST_F(RenderContent, BadFieldValuesNameTheField) {
  TestWorld world(Fixture("render"));
  struct Case {
    const char* templateName;
    const char* field;
  };
  for (const Case& c : {Case{"BadAnchor", "anchor"}, Case{"BadLayerName", "NoSuchLayer"}}) {
    Log::Capture log;
    EXPECT_EQ(world->Instantiate(c.templateName), nullptr) << c.templateName;
    EXPECT_TRUE(log.Contains(c.field)) << c.templateName;
    EXPECT_TRUE(log.Contains(std::string("templates/") + c.templateName + ".json")) << c.templateName;
  }
}

TEST_F(RenderContent, SortingLayersComeFromTheSettingsFile) {
  TestWorld world(Fixture("render"));
  Renderer& renderer = world->AddSystem<Renderer>();
  AddCamera(*world, "Main Camera");
  // Both sprites lie at the origin. The red one has the higher order, 100, but the blue one's
  // layer is listed later, and layers are compared before orders, so blue ends up on top.
  SpriteRenderer* front = AddSprite(*world, SolidTexture(10, 10, Color{0, 0, 1, 1}), {0, 0, 0});
  front->sortingLayerName = "Front";
  AddSprite(*world, SolidTexture(10, 10, Color{1, 0, 0, 1}), {0, 0, 0})->sortingOrder = 100;
  world.Frames(1);
  EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Back", "Default", "Front"}));
  EXPECT_EQ(PixelAt(renderer.frameSurface(), 480, 272), (Rgba{0, 0, 255, 255}));
}

// Runs on the game's own content instead of the fixtures, so a broken camera template or sheet
// there fails here.
TEST_F(RenderContent, GameCamerasAndSpriteSheetsLoad) {
  TestWorld world(GameContent());
  GameObject* main = world->Instantiate("MainCamera");
  GameObject* ui = world->Instantiate("Camera");
  ASSERT_NE(main, nullptr);
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(main->name, "Main Camera");
  EXPECT_EQ(ui->name, "Camera");
  EXPECT_EQ(Camera::main(), main->GetComponent<Camera>());
  EXPECT_EQ(world->Find("Camera")->GetComponent<Camera>(), ui->GetComponent<Camera>());
  // The reference layout: 100 pixels per unit on 960 × 544.
  EXPECT_NEAR(Camera::main()->pixelsPerUnit(), 100, 1e-3f);
  // Only one of the two cameras may have this layer's bit in its mask, or the layer would be drawn
  // by both.
  const unsigned uiLayer = 1u << Layers::NameToLayer("UI");
  EXPECT_EQ(ui->GetComponent<Camera>()->cullingMask, uiLayer);
  EXPECT_EQ(main->GetComponent<Camera>()->cullingMask & uiLayer, 0u);

  // Every sprite of every sheet has a picture with something drawn in it.
  int sprites = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GameContent() / "sprites")) {
    if (entry.path().extension() != ".json") continue;
    std::string sheet = entry.path().stem().string();
    nlohmann::json j = nlohmann::json::parse(std::ifstream(entry.path()));
    // A sheet without a list gives an empty object and is skipped. The result needs a named
    // variable because items() only refers to it, and a temporary could be gone before the loop
    // runs.
    const nlohmann::json list = j.value("sprites", nlohmann::json::object());
    for (auto& [name, _] : list.items()) {
      auto s = ClassTool::Load(sheet, name);
      ASSERT_TRUE(s) << sheet << "/" << name;
      ++sprites;
      // Counts the pixels in the sprite's rect with alpha above 128. A 32 x 32 sprite has 1024
      // pixels and 1024 / 5 is 204, so it needs at least 205.
      int opaque = 0;
      for (int y = s->rect.y; y < s->rect.y + s->rect.h; ++y)
        for (int x = s->rect.x; x < s->rect.x + s->rect.w; ++x)
          opaque += PixelAt(s->texture->surface(), x, y).a > 128;
      EXPECT_GT(opaque, s->rect.w * s->rect.h / 5) << sheet << "/" << name << " is mostly empty";
    }
  }
  // Without this, a folder that lists no sprites would pass, as the loop would have checked
  // nothing.
  EXPECT_GE(sprites, 6);
}

}  // namespace
}  // namespace halvion::testing

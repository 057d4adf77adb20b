// Every screen, the stage select, the battle and its pause menu on phone (held either way),
// tablet and desktop windows, entered directly and through the title: each button lies wholly
// on the screen and on its sky, is large enough for a fingertip, and no two touch areas overlap
// (the texts are checked on the screenshots).

#include "screens/screen_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/director/main.h"
#include "battle/hud/hud_rules.h"
#include "battle/register_battle.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/time.h"
#include "screens/carousel_rules.h"
#include "screens/menu.h"
#include "screens/screen_kit.h"
#include "screens/settings_panel.h"
#include "tests/platform/render_test_frame.h"
#include "tests/screens/screen_flow.h"
#include "ui/message_box.h"
#include "ui/s_button.h"

namespace halvion::testing {
namespace {

struct Size {
  int w, h;
};

class ScreenShapes : public ::testing::TestWithParam<Size>, public ScreenFlow {
 protected:
  ScreenShapes() {
    RendererOptions o;
    o.width = GetParam().w;
    o.height = GetParam().h;
    renderer = &w->AddSystem<Renderer>(o);
  }
  Renderer* renderer = nullptr;
  // The half width and half height of the world the scene's button camera shows.
  Vector2 View() {
    float half = 0;
    for (Camera* c : w->FindObjectsOfType<Camera>())
      if (c->gameObject().name == "Camera") half = c->orthographicSize;
    EXPECT_GT(half, 0) << "the scene has its button camera";
    return {half * Screen::width() / Screen::height(), half};
  }
  void ExpectOnScreen(const Bounds& b, const std::string& what) {
    Vector2 v = View();
    const float slack = 0.02f;
    EXPECT_GE(b.min.x, -v.x - slack) << what;
    EXPECT_LE(b.max.x, v.x + slack) << what;
    EXPECT_GE(b.min.y, -v.y - slack) << what;
    EXPECT_LE(b.max.y, v.y + slack) << what;
  }
  // Every live button of the scene: the screen buttons and the scene's own sprite buttons.
  void CheckButtons(const std::string& scene) {
    struct Seen {
      std::string name;
      ButtonRect touch;
    };
    std::vector<Seen> seen;
    for (SButton* b : w->FindObjectsOfType<SButton>()) {
      SpriteRenderer* sr = b->sr.get();
      if (!sr || !sr->sprite || !sr->enabled() || !b->gameObject().activeInHierarchy() || b->lostLock)
        continue;
      const std::string name =
          scene + " " + (sr->sprite->name.empty() ? b->gameObject().name : sr->sprite->name);
      ExpectOnScreen(sr->bounds(), name);
      // On an upright phone the screen buttons keep to the 4:3 band across the middle, by the
      // pictures they belong to (the battle's own buttons keep to the corners).
      const auto& live = ClassTool::buttonList();
      const bool screenButton =
          std::any_of(live.begin(), live.end(), [b](const auto& e) { return e.button.get() == b; });
      const float band = std::min(View().y, View().x * ClassTool::kTallestLayout) + 0.02f;
      if (screenButton)
        EXPECT_LE(std::max(sr->bounds().max.y, -sr->bounds().min.y), band)
            << name << " is away from its screen";
      // The touch area: the picture's box grown by addSize, as the press check takes it.
      const Bounds bounds = sr->bounds();
      const Vector3 at = b->transform().position();
      const float width = bounds.size().x + b->addSize, height = bounds.size().y + b->addSize;
      seen.push_back({name, {at.x - width / 2, at.y - height / 2, width, height}});
      // A fingertip can press it: its shorter side in screen pixels.
      const float pixels = std::min(width, height) * Screen::height() / (2 * View().y);
      EXPECT_GE(pixels, ClassTool::kMinTouchPixels - 0.5f) << name << " is too small to press";
      // It sits on the screen's sky, not over the edge of the picture (an upright phone).
      if (GameObject* back = w->Find("backImage"))
        if (auto* sky = back->GetComponent<SpriteRenderer>()) {
          const Bounds s = sky->bounds(), p = sr->bounds();
          EXPECT_TRUE(p.min.x >= s.min.x && p.max.x <= s.max.x && p.min.y >= s.min.y && p.max.y <= s.max.y)
              << name << " is not on the sky";
        }
    }
    EXPECT_FALSE(seen.empty()) << scene;
    // The sky covers the whole view: no bare bands above and below on an upright phone.
    if (GameObject* back = w->Find("backImage"))
      if (auto* sky = back->GetComponent<SpriteRenderer>()) {
        const Bounds s = sky->bounds();
        const Vector2 v = View();
        EXPECT_TRUE(s.min.x <= -v.x && s.max.x >= v.x && s.min.y <= -v.y && s.max.y >= v.y)
            << scene << ": the sky leaves the view's edges bare";
      }
    for (size_t i = 0; i < seen.size(); ++i)
      for (size_t j = i + 1; j < seen.size(); ++j) {
        const ButtonRect &a = seen[i].touch, &b = seen[j].touch;
        const bool overlap =
            a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        EXPECT_FALSE(overlap) << "touch areas of " << seen[i].name << " and " << seen[j].name << " overlap";
      }
  }
  bool OpenBox() {
    for (messageBox* box : w->FindObjectsOfType<messageBox>())
      if (box->ViewFlag && box->gameObject().activeInHierarchy()) return true;
    return false;
  }
  void Enter(const std::string& scene, float seconds, bool throughTitle) {
    ClassTool::ResetButtonState();
    NewPlayer();
    record().unlock[1] = 1;
    record().first = 1;  // the battle scene opens in stage select
    if (throughTitle) {
      Open("titol");
      Seconds(1);
    }
    Open(scene);
    Seconds(seconds);
  }
};

struct Visit {
  const char* scene;
  float seconds;  // until its buttons are up
};
const Visit kVisits[] = {{"titol", 1}, {"Laboratory", 0.3f}, {"menu", 0.3f},  {"OptionSelect", 0.3f},
                         {"Clear", 2}, {"gameover", 1.5f},   {"Gatya", 1.5f}, {"main", 1}};

TEST_P(ScreenShapes, EveryScreensButtonsAreWhollyOnScreenAndApart) {
  for (bool throughTitle : {false, true})
    for (Visit v : kVisits) {
      Enter(v.scene, v.seconds, throughTitle);
      CheckButtons(std::string(v.scene) + (throughTitle ? " after the title" : ""));
    }
}

// The screens' inner states: the title's settings, the laboratory's question, the design codes.
TEST_P(ScreenShapes, TheDialogsAndMenusWithinAScreenFit) {
  struct Step {
    const char* scene;
    std::vector<KeyCode> keys;  // pressed in turn, 0.5 s apart
    const char* what;
  };
  const Step steps[] = {
      {"Laboratory", {KeyCode::JoystickButton2}, "the productivity question"},
      {"menu", {KeyCode::JoystickButton2}, "the wingman mode"},
      {"menu", {KeyCode::JoystickButton2, KeyCode::JoystickButton2}, "the design-code menu"},
      {"menu",
       {KeyCode::JoystickButton2, KeyCode::JoystickButton2, KeyCode::JoystickButton3},
       "receiving a code"},
      {"menu",
       {KeyCode::JoystickButton2, KeyCode::JoystickButton2, KeyCode::JoystickButton2},
       "giving a code"},
  };
  for (const Step& s : steps) {
    Enter(s.scene, 0.5f, false);
    for (KeyCode k : s.keys) {
      Press(k);
      Seconds(0.5f);
    }
    CheckButtons(s.what);
  }
  Enter("titol", 1, false);
  settingsPanel* settings = w->FindObjectOfType<settingsPanel>();
  ASSERT_NE(settings, nullptr);
  settings->Open();
  Seconds(0.5f);
  CheckButtons("the settings panel");
}

// Every screen button's caption, measured on the drawn frame over its own button picture: the
// pixels around the letters (the caption's dark rim where it has one) read at least 4.5 : 1
// against the letters (the median of the ring two pixels out), from the first frame the screen
// can be used.
TEST_P(ScreenShapes, EveryCaptionReadsOverItsButton) {
  auto luminance = [](Rgba p) { return hud::Luminance({p.r / 255.f, p.g / 255.f, p.b / 255.f, 1}); };
  for (Visit v : kVisits) {
    if (std::string(v.scene) == "main") continue;  // the battle's captions sit on plates of their own
    Enter(v.scene, v.seconds, false);
    Camera* camera = nullptr;
    for (Camera* c : w->FindObjectsOfType<Camera>())
      if (c->gameObject().name == "Camera") camera = c;
    ASSERT_NE(camera, nullptr) << v.scene;
    std::vector<SButton*> captioned;
    for (SButton* b : w->FindObjectsOfType<SButton>())
      if (b->tm && !b->tm->text.empty() && b->gameObject().activeInHierarchy() && b->sr && b->sr->enabled())
        captioned.push_back(b);
    for (SButton* b : captioned) {
      const std::string what = std::string(v.scene) + " \"" + b->tm->text + "\"";
      // The frame with the caption, and without it, to tell the letters from the picture.
      Frames(1);
      SDL_Surface* f = renderer->frameSurface();
      const int W = f->w, H = f->h;
      std::vector<Rgba> with(W * H), without(W * H);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) with[y * W + x] = PixelAt(f, x, y);
      std::vector<TextMesh*> texts = b->textInfo ? b->textInfo->GetComponentsInChildren<TextMesh>(true)
                                                 : std::vector<TextMesh*>{b->tm.get()};
      for (TextMesh* t : texts) t->SetEnabled(false);
      Frames(1);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) without[y * W + x] = PixelAt(f, x, y);
      for (TextMesh* t : texts) t->SetEnabled(true);
      const Bounds box = b->tm->drawnBounds;
      const Vector3 a = camera->WorldToTopLeftPoint(box.min), c = camera->WorldToTopLeftPoint(box.max);
      const int x0 = std::max(0, static_cast<int>(std::min(a.x, c.x)) - 3);
      const int x1 = std::min(W - 1, static_cast<int>(std::max(a.x, c.x)) + 3);
      const int y0 = std::max(0, static_cast<int>(std::min(a.y, c.y)) - 3);
      const int y1 = std::min(H - 1, static_cast<int>(std::max(a.y, c.y)) + 3);
      auto letter = [&](int x, int y) {
        const int i = y * W + x;
        return !(with[i] == without[i]) && luminance(with[i]) > 0.6f;
      };
      float letters = 0;
      int count = 0;
      // The ring two pixels out from the letters: past their own soft edge, where the rim lies.
      const int kReach = 2;
      std::vector<float> around;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          if (!letter(x, y)) continue;
          letters += luminance(with[y * W + x]);
          ++count;
          for (int dy = -kReach; dy <= kReach; ++dy)
            for (int dx = -kReach; dx <= kReach; ++dx) {
              if (std::max(std::abs(dx), std::abs(dy)) != kReach) continue;
              const int nx = x + dx, ny = y + dy;
              if (nx < 0 || ny < 0 || nx >= W || ny >= H || letter(nx, ny)) continue;
              around.push_back(luminance(with[ny * W + nx]));
            }
        }
      ASSERT_GT(count, 0) << what << " draws no letters";
      const float lum = letters / count;
      std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
      const float surround = around[around.size() / 2];
      const float ratio = (std::max(lum, surround) + 0.05f) / (std::min(lum, surround) + 0.05f);
      EXPECT_GE(ratio, hud::kMinContrast) << what;
    }
  }
}

// Every screen's free texts (titles, figures, hints; not a button's caption, not a text in a
// box of its own), measured as drawn: a line at least screenFit::kMinTextPixels tall, so it
// reads on an upright phone, lying wholly across the screen and clear of the other texts.
TEST_P(ScreenShapes, EveryScreensTextsReadAndFit) {
  struct Drawn {
    std::string what;
    float x0, y0, x1, y1;
  };
  for (Visit v : kVisits) {
    if (std::string(v.scene) == "main") continue;  // the battle HUD has its own layout
    Enter(v.scene, v.seconds, false);
    Frames(2);
    Camera* camera = nullptr;
    for (Camera* c : w->FindObjectsOfType<Camera>())
      if (c->gameObject().name == "Camera") camera = c;
    ASSERT_NE(camera, nullptr) << v.scene;
    std::vector<Drawn> drawn;
    for (TextMesh* t : w->FindObjectsOfType<TextMesh>()) {
      if (t->text.empty() || !t->enabled() || !t->gameObject().activeInHierarchy()) continue;
      // A caption or a message box's page: parts of their own boxes.
      if (t->gameObject().GetComponentInParent<SButton>() ||
          t->gameObject().GetComponentInParent<messageBox>() || t->gameObject().name == "CaptionRim")
        continue;
      // In a box of its own (narrower than the screen): the box's own test holds it.
      if (t->maxWidth > 0 && t->maxWidth * std::abs(t->transform().lossyScale().x) < 1.8f * View().x)
        continue;
      const std::string what = std::string(v.scene) + " " + t->gameObject().name + " \"" + t->text + "\"";
      const Vector3 a = camera->WorldToTopLeftPoint(t->drawnBounds.min);
      const Vector3 c = camera->WorldToTopLeftPoint(t->drawnBounds.max);
      const Drawn d{what, std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
      ASSERT_GT(d.y1 - d.y0, 0) << what << " is drawn";
      const std::string body = t->text.substr(0, t->text.find_last_not_of('\n') + 1);
      const int lines = 1 + static_cast<int>(std::count(body.begin(), body.end(), '\n'));
      EXPECT_GE((d.y1 - d.y0) / lines, screenFit::kMinTextPixels - 0.5f) << what << " is too small to read";
      EXPECT_GE(d.x0, -0.5f) << what << " is cut at the left";
      EXPECT_LE(d.x1, Screen::width() + 0.5f) << what << " is cut at the right";
      drawn.push_back(d);
    }
    EXPECT_FALSE(drawn.empty()) << v.scene;
    for (size_t i = 0; i < drawn.size(); ++i)
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        // The letters' bodies: a line's box has room above and below them that may touch the next.
        const Drawn &p = drawn[i], &q = drawn[j];
        const float pIn = (p.y1 - p.y0) / 4, qIn = (q.y1 - q.y0) / 4;
        EXPECT_FALSE(p.x0 < q.x1 && q.x0 < p.x1 && p.y0 + pIn < q.y1 - qIn && q.y0 + qIn < p.y1 - pIn)
            << p.what << " covers " << q.what;
      }
  }
}

// The hangar's statistics lines, measured as drawn, stay inside their panel with a margin on
// every window, for every aircraft the carousel shows.
TEST_P(ScreenShapes, TheHangarPanelHoldsItsLines) {
  Enter("menu", 0.3f, false);
  menu* hangar = w->FindObjectOfType<menu>();
  ASSERT_NE(hangar, nullptr);
  GameObject* panel = w->Find("statsBack");
  TextMesh* text = screens::FindText(*w, "info2");
  ASSERT_TRUE(panel && text);
  SpriteRenderer* back = panel->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(back && back->sprite);
  const float margin = 0.05f;  // world units of panel left on either side
  for (int slot = 0; slot < menu::kSlots; ++slot) {
    if (!hangar->stats(slot).present) continue;
    carousel::Place(hangar->wheel, carousel::ScrollFor(slot, 0));
    Frames(2);
    ASSERT_FALSE(text->text.empty()) << slot;
    const Bounds p = back->bounds(), t = text->drawnBounds;
    EXPECT_GE(t.min.x, p.min.x + margin) << "slot " << slot;
    EXPECT_LE(t.max.x, p.max.x - margin) << "slot " << slot << ": " << text->text;
    EXPECT_LE(t.max.y, p.max.y - margin) << "slot " << slot;
    EXPECT_GE(t.min.y, p.min.y + margin) << "slot " << slot;
  }
}

// Entered directly (`--scene main`) the first start goes straight into stage 1; through the
// title the battle scene opens in the stage select, where the keyboard starts the stage.
TEST_P(ScreenShapes, TheBattleAndItsPauseMenuFit) {
  for (bool throughTitle : {false, true}) {
    const std::string how = throughTitle ? " after the title" : "";
    Time::SetTimeScale(1);  // the previous pass ended paused
    ClassTool::ResetButtonState();
    NewPlayer();
    record().first = 0;
    if (throughTitle) {
      Open("titol");
      Seconds(1);
    }
    Open("main");
    Seconds(1);
    main* director = w->FindObjectOfType<main>();
    ASSERT_NE(director, nullptr);
    if (director->ismenu) {
      CheckButtons("stage select" + how);
      Press(KeyCode::Space);
    }
    Seconds(6);
    ASSERT_FALSE(director->ismenu) << how;
    CheckButtons("battle" + how);
    // A first start may open with a tutorial message: the keyboard pages through it.
    for (int i = 0; i < 10 && OpenBox(); ++i) {
      Press(KeyCode::Return);
      Seconds(1.2f);
    }
    ASSERT_FALSE(OpenBox()) << how;
    EXPECT_TRUE(BattleDump(*w)["pauseTitle"].is_null()) << how;
    Press(KeyCode::Escape);
    Seconds(0.5f);
    ASSERT_TRUE(director->ispause) << how;
    CheckButtons("pause menu" + how);
    GameObject* title = w->Find("PauseTitle");
    ASSERT_NE(title, nullptr) << "the pause menu has its title" << how;
    EXPECT_EQ(BattleDump(*w)["pauseTitle"], "PAUSE") << how;
    Vector2 v = View();
    Vector3 at = title->transform().position();
    EXPECT_LT(std::abs(at.x), v.x) << how;
    EXPECT_LT(std::abs(at.y), v.y) << how;
  }
}

// The hangar's neighbouring aircraft stay in view, clear of the statistics panel, so a player
// sees there is more to choose from.
TEST_P(ScreenShapes, TheHangarNeighboursShowBesideThePanel) {
  Enter("menu", 0.3f, false);
  menu* hangar = w->FindObjectOfType<menu>();
  ASSERT_NE(hangar, nullptr);
  GameObject* panel = w->Find("statsBack");
  ASSERT_TRUE(panel && panel->GetComponent<SpriteRenderer>());
  const Bounds p = panel->GetComponent<SpriteRenderer>()->bounds();
  for (int slot : {1, menu::kSlots / 2}) {
    carousel::Place(hangar->wheel, carousel::ScrollFor(slot, 0));
    Frames(2);
    for (int neighbour : {slot - 1, slot + 1}) {
      GameObject* o = w->Find("sprite" + std::to_string(neighbour));
      ASSERT_TRUE(o && o->GetComponent<SpriteRenderer>()) << neighbour;
      const Bounds b = o->GetComponent<SpriteRenderer>()->bounds();
      const std::string what = "slot " + std::to_string(neighbour) + " beside " + std::to_string(slot);
      ExpectOnScreen(b, what);
      EXPECT_TRUE(b.max.x <= p.min.x || b.min.x >= p.max.x || b.max.y <= p.min.y || b.min.y >= p.max.y)
          << what << " is behind the statistics panel";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenShapes,
                         ::testing::Values(Size{800, 600}, Size{960, 544}, Size{1024, 768}, Size{1170, 540},
                                           Size{1280, 720}, Size{1366, 768}, Size{1920, 1080},
                                           Size{2560, 1440}, Size{390, 844}, Size{844, 390}, Size{768, 1024}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace halvion::testing

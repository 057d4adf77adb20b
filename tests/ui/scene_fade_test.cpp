// Scene changes through the fade camera, over a small content folder of three scenes and the
// game's own toolkit templates, with real scene loads in the frame loop.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/effects/masked_fade_effect.h"
#include "platform/render/effects/register_effects.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/time.h"
#include "tests/ui/ui_frame.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_scene.h"
#include "ui/class_tool_sprites.h"
#include "ui/fade_camea_called.h"
#include "ui/fade_camera.h"
#include "ui/fade_switch.h"
#include "ui/letterbox.h"
#include "ui/screen_scale.h"

namespace halvion::testing {
namespace {
namespace fs = std::filesystem;

// The game's toolkit templates, pictures and settings, and three plain scenes.
fs::path MakeContent(const TempDir& dir) {
  // Builds the folder inside the given temporary directory, so it lives only as long as `dir`. The
  // game's own files are copied, which leaves them untouched by the tests.
  fs::path root = dir / "content";
  for (const char* part : {"templates/ui", "templates/render", "sprites", "settings"}) {
    fs::create_directories(root / part);
    fs::copy(GameContent() / part, root / part, fs::copy_options::recursive);
  }
  fs::create_directories(root / "scenes");
  // Each stream is a temporary that closes at the end of its statement, so the file is complete
  // before a world reads it. For First the objects are a camera and an empty object named
  // FirstMarker.
  for (const char* name : {"First", "Second", "Third"})
    std::ofstream(root / "scenes" / (std::string(name) + ".json"))
        << R"({"name": ")" << name << R"(", "objects": [{"template": "Camera"}, {"name": ")" << name
        << R"(Marker"}]})";
  // This scene brings a fade camera of its own, which meets the one already alive when the scene
  // loads.
  std::ofstream(root / "scenes" / "WithFader.json")
      << R"({"name": "WithFader", "objects": [{"template": "Camera"}, {"template": "FadeCamera"}]})";
  return root;
}

// `dir` is declared before `w` because the world is built from the folder in it. Members are
// destroyed in reverse order, so the world also goes before its files do.
class SceneFades : public ::testing::Test {
 protected:
  // The comma expression registers the components first and then yields the content path, so they
  // are known before the world is constructed.
  SceneFades() : w((Register(), MakeContent(dir))) {
    // The button and fade state is static and outlives a world. It is reset here and in the
    // destructor, so that one test's lock or button list cannot reach the next.
    ClassTool::ResetButtonState();
    ClassTool::AspX = ClassTool::AspY = 100;
    auto source = std::make_unique<FedInput>();
    // The world takes ownership in the next statement; this plain pointer is kept so that tests
    // can still queue events, and is valid as long as the world holds the system.
    input = source.get();
    w->AddSystem<Input>(std::move(source));
    w->AddSystem<Tweens>();
    w->LoadSceneNow("First");
    // A screen that lives through the changes and asks for one button with the Z key every frame.
    GameObject* keeper = w->CreateGameObject("screen");
    // Without this the object would go with the first scene, and `frames` would get no entries
    // from the new one.
    w->DontDestroyOnLoad(keeper);
    picture = ClassTool::Load("ui", "button");
    keeper->AddComponent<ScriptedScreen>()->frame = [this] {
      ClassTool::UpdateButton();
      bool pressed = ClassTool::Button(375, 303, 210, 210, picture, KeyCode::Z, std::nullopt, std::nullopt);
      // Taken after the request, so an entry shows the button list and the flag as they stand once
      // the screen has asked in that frame.
      frames.push_back({w->sceneName(), pressed, ClassTool::FadeFlag, !ClassTool::buttonList().empty()});
    };
  }
  ~SceneFades() override { ClassTool::ResetButtonState(); }
  static void Register() {
    UiFrame::Register();
    RegisterEffectComponents(ComponentRegistry::Global());
  }
  FadeCamera* Fader() { return FadeCamera::Instance(); }
  // The cutoff is 1 when the screen is bare and -1 when it is fully covered.
  float Cutoff() { return Fader()->material->GetFloat(MaskedFade::kCutoff, 1); }
  // Frames until `done` holds (at most `limit`).
  template <class F>
  int FramesUntil(F done, int limit = 120) {
    // `done` is asked before each frame, so it also sees the state at the start, and callers use
    // it to collect samples. Running into the limit is not an error here: the frames run are
    // returned and the caller has to check the outcome.
    int n = 0;
    while (!done() && n < limit) w.Frames(1), ++n;
    return n;
  }

  struct Seen {
    std::string scene;
    bool pressed, fadeFlag, buttonShown;
  };
  TempDir dir;
  TestWorld w;
  FedInput* input = nullptr;
  ClassTool::ButtonTexture picture;
  std::vector<Seen> frames;
};

TEST_F(SceneFades, AChangeCoversLoadsAndUncoversWhileButtonsStayDead) {
  w.Frames(2);
  ASSERT_FALSE(ClassTool::buttonList().empty());
  ClassTool::ButtonVisible = false;  // a question was open; the change ends it
  ClassTool::LoadLevel("second");    // letter case does not matter
  EXPECT_TRUE(ClassTool::FadeFlag);
  EXPECT_TRUE(ClassTool::buttonList().empty()) << "the buttons are retired at once";
  // Drops what was recorded before the request, so the counts below begin with the change.
  frames.clear();
  // The player hammers the key all through the change.
  for (int i = 0; i < 40; ++i) {
    // Even rounds press and odd rounds release, which gives 20 separate presses in 40 frames. A
    // key simply held would prove little, since it counts as one press.
    input->next.push_back(
        {.type = i % 2 ? InputEvent::Type::KeyUp : InputEvent::Type::KeyDown, .key = KeyCode::Z});
    w.Frames(1);
  }
  for (const Seen& s : frames) {
    EXPECT_FALSE(s.pressed && s.fadeFlag) << "no press during the change";
    if (s.fadeFlag) EXPECT_FALSE(s.buttonShown) << "no button during the change, in " << s.scene;
  }
  // About 0.5 s in the old scene, then the new one; the lock lasts until about 1 s.
  int inFirst = 0, lockedInSecond = 0;
  for (const Seen& s : frames) {
    inFirst += s.scene == "First";
    lockedInSecond += s.scene == "Second" && s.fadeFlag;
  }
  // Half a second at 30 frames per second is 15 frames. Old and locked new scene together take
  // about 30 of the 40, which leaves about ten for the buttons to return.
  EXPECT_NEAR(inFirst, 15, 1);
  EXPECT_NEAR(lockedInSecond, 15, 1) << "the new scene's first frames are locked too";
  EXPECT_EQ(w->sceneName(), "Second");
  EXPECT_FALSE(ClassTool::FadeFlag);
  EXPECT_TRUE(ClassTool::ButtonVisible);
  EXPECT_FALSE(Fader()->covered()) << "uncovered at the end";
  EXPECT_FALSE(Fader()->GetComponent<Camera>()->enabled()) << "and its camera at rest";
  EXPECT_TRUE(frames.back().buttonShown) << "buttons come back after the change";
}

TEST_F(SceneFades, TheCoverRunsAcrossAndStaysUntilTheNewSceneShows) {
  ClassTool::LoadLevel("Second");
  std::vector<float> covering, uncovering;
  bool coveredAtLoad = false;
  std::string last = w->sceneName();
  FramesUntil([&] {
    if (w->sceneName() != last) {
      // Read in the first sample that has the new scene's name, before any uncovering could hide a
      // gap in the cover.
      coveredAtLoad = Cutoff() <= -1 && Fader()->covered();
      last = w->sceneName();
    }
    (w->sceneName() == "First" ? covering : uncovering).push_back(Cutoff());
    return !ClassTool::FadeFlag;
  });
  EXPECT_TRUE(coveredAtLoad) << "fully covered when the new scene arrives";
  // Guards the loops and the index below: with too few samples the loops would pass without
  // comparing anything.
  ASSERT_GT(covering.size(), 10u);
  ASSERT_GT(uncovering.size(), 10u);
  for (size_t i = 1; i < covering.size(); ++i)
    EXPECT_LE(covering[i], covering[i - 1]) << "covering goes 1 → -1";
  for (size_t i = 1; i < uncovering.size(); ++i)
    EXPECT_GE(uncovering[i], uncovering[i - 1]) << "uncovering -1 → 1";
  // Going from 1 to -1 in about 15 frames is roughly 0.13 a frame, so 0.15 lets the middle sample
  // be about one frame off.
  EXPECT_NEAR(covering[covering.size() / 2], 0, 0.15f) << "half way at half time";
  EXPECT_EQ(uncovering.back(), 1);
}

TEST_F(SceneFades, ASecondRequestDuringAChangeTakesOver) {
  ClassTool::LoadLevel("Second");
  // Eight frames are 0.27 s, before the load at about 0.5 s, so Second is still only requested
  // when Third replaces it.
  w.Frames(8);
  ClassTool::LoadLevel("Third");
  std::vector<std::string> scenes;
  FramesUntil([&] {
    scenes.push_back(w->sceneName());
    return !ClassTool::FadeFlag;
  });
  EXPECT_EQ(w->sceneName(), "Third");
  for (const std::string& s : scenes) EXPECT_NE(s, "Second") << "the first request is dropped";
  // Once in the new scene, a request restarts the cover from there.
  ClassTool::LoadLevel("First");
  FramesUntil([&] { return w->sceneName() == "First"; });
  // Five frames into an uncovering of about 15, so the next request arrives while the screen is
  // still partly covered and the flag is set.
  w.Frames(5);
  ClassTool::LoadLevel("Second");
  FramesUntil([&] { return !ClassTool::FadeFlag; });
  EXPECT_EQ(w->sceneName(), "Second");
  EXPECT_FALSE(ClassTool::FadeFlag);
}

TEST_F(SceneFades, ASceneWithItsOwnFadeCameraKeepsTheFirst) {
  ClassTool::LoadLevel("WithFader");
  FadeCamera* first = Fader();
  ASSERT_NE(first, nullptr);
  FramesUntil([&] { return !ClassTool::FadeFlag; });
  EXPECT_EQ(w->sceneName(), "WithFader");
  EXPECT_EQ(w->FindObjectsOfType<FadeCamera>(true).size(), 1u);
  // The same address as before the load shows that the camera already alive was kept and the
  // scene's own was the one removed.
  EXPECT_EQ(Fader(), first);
}

TEST_F(SceneFades, AChangeStartedInAPauseStillEnds) {
  Time::SetTimeScale(0);
  ClassTool::LoadLevel("Second");
  int frames = FramesUntil([&] { return !ClassTool::FadeFlag; });
  // With the time scale at 0 the change still needs only its usual second or so: 32 frames are
  // 1.07 s. The fade therefore does not run on scaled time.
  EXPECT_LE(frames, 32);
  EXPECT_EQ(w->sceneName(), "Second");
  // The time scale is global, so it is put back for the tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(SceneFades, ASceneCanOpenWithItsOwnPicturesAndFade) {
  ClassTool::LoadLevel("Second");
  FramesUntil([&] { return !ClassTool::FadeFlag; });
  GameObject* opener = w->CreateGameObject("opener");
  auto* called = opener->AddComponent<FadeCameaCalled>();
  // 0.3 s is nine frames. The check for a bare screen comes after 1 + 12 = 13, when both the fade
  // and the object's own removal must be done.
  called->fadeoutTime = 0.3f;
  called->maskTexture = "masks/radial";
  called->texture = "masks/cover";
  Ref<FadeCameaCalled> ref(called);
  w.Frames(1);
  auto mask = Fader()->material->GetTexture(MaskedFade::kMaskTex);
  ASSERT_NE(mask, nullptr);
  EXPECT_NE(mask->name().find("radial"), std::string::npos);
  EXPECT_TRUE(Fader()->covered());
  w.Frames(12);
  EXPECT_FALSE(Fader()->covered());
  EXPECT_FALSE(ref) << "it removes itself when the screen is bare";
}

TEST_F(SceneFades, TheCoverIsDrawnOverTheWholeFrame) {
  Renderer& renderer = w->AddSystem<Renderer>();
  auto centre = [&] {
    // Steps by `pitch` for rows, because a surface row may be longer than width × 4 bytes, and by
    // 4 bytes for pixels within the row.
    const Uint8* p = static_cast<const Uint8*>(renderer.frameSurface()->pixels) +
                     (renderer.height() / 2) * renderer.frameSurface()->pitch + (renderer.width() / 2) * 4;
    return std::array<Uint8, 3>{p[0], p[1], p[2]};
  };
  // A frame has to be drawn before the surface is read for the colour to compare with.
  w.Frames(1);
  const auto bare = centre();
  ClassTool::LoadLevel("Second");
  std::array<Uint8, 3> atLoad{};
  FramesUntil([&] {
    if (w->sceneName() == "Second") {
      atLoad = centre();
      return true;
    }
    return false;
  });
  EXPECT_NE(atLoad, bare) << "the new scene's first frame is drawn under the cover";
  FramesUntil([&] { return !ClassTool::FadeFlag; });
  w.Frames(1);
  EXPECT_EQ(centre(), bare) << "bare again afterwards";
}

class Listener : public Component, public FadeFinishedHandler {
 public:
  int heard = 0;
  void FadeFinished() override { ++heard; }
};

// The listener is in place before the first use of the switch, so it also hears the end of the
// uncovering that the switch begins with. `heard` goes up once for each finished run, whether
// covering or uncovering.
TEST_F(SceneFades, TheFadeSwitchCoversAndUncoversAndTellsTheController) {
  ClassTool::LoadLevel("Second");
  FramesUntil([&] { return !ClassTool::FadeFlag; });
  GameObject* controller = w->CreateGameObject("controller");
  controller->tag = "GameController";
  auto* listener = controller->AddComponent<Listener>();
  EXPECT_TRUE(FadeSwitch::IsFadeIn()) << "a new switch is on, and uncovers over its 1 s";
  // 28 frames are 0.93 s and 32 are 1.07 s, so the two checks enclose the end of the first second.
  w.Frames(28);
  EXPECT_EQ(listener->heard, 0);
  w.Frames(4);
  EXPECT_EQ(listener->heard, 1) << "its first uncovering ended";
  // The time is set before the switch is turned, so it applies to this run: 0.4 s is 12 frames,
  // checked after 6 and after 14.
  FadeSwitch::SetFadeTime(0.4f);
  FadeSwitch::SetIsFadeIn(false);
  EXPECT_FALSE(FadeSwitch::IsFadeIn());
  w.Frames(6);
  EXPECT_EQ(listener->heard, 1) << "not before the end";
  w.Frames(8);
  EXPECT_EQ(listener->heard, 2);
  EXPECT_TRUE(Fader()->covered()) << "switched off: covered";
  FadeSwitch::SetIsFadeIn(true);
  w.Frames(14);
  EXPECT_EQ(listener->heard, 3);
  EXPECT_FALSE(Fader()->covered());
}

}  // namespace
}  // namespace halvion::testing

namespace halvion::testing {
namespace {

TEST(Letterbox, TheGameShapeSitsCentredWithBarsOnTheLongSides) {
  struct Case {
    int width, height;
    ViewportRect view;
  };
  // The shape is 960 / 554, about 1.733. At 1088 × 544 the picture is 544 × 1.733 = 943 wide,
  // 0.8664 of the width, and half of the rest, 0.0668, is the left bar.
  const Case cases[] = {
      {1088, 544, {0.0668f, 0, 0.8664f, 1}},  // twice as wide as high: bars left and right
      {1024, 768, {0, 0.1154f, 1, 0.7694f}},  // 4:3: bars above and below
      {960, 554, {0, 0, 1, 1}},               // the shape itself
      {1170, 540, {0.1001f, 0, 0.7998f, 1}},  // a tall phone on its side
  };
  for (const Case& c : cases) {
    ViewportRect v = LetterboxViewport(c.width, c.height);
    EXPECT_NEAR(v.x, c.view.x, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(v.y, c.view.y, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(v.width, c.view.width, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(v.height, c.view.height, 1e-3) << c.width << "x" << c.height;
  }
}

TEST(Letterbox, ScreenScaleShrinksOnlyScreensTallerThanItsLimit) {
  struct Case {
    int width, height, maxHeight;
    Resolution expected;
  };
  // The width follows the height: 2048 × 1024 / 1536 = 1365.3 gives 1365, and 1000 × 1000 / 3001 =
  // 333.2 gives 333. A height equal to the limit, as with 1080, is left alone.
  const Case cases[] = {
      {2048, 1536, 1024, {1365, 1024, true}},
      {960, 544, 1024, {960, 544, false}},
      {1920, 1080, 1080, {1920, 1080, false}},
      {1000, 3001, 1000, {333, 1000, true}},
  };
  for (const Case& c : cases) {
    Resolution r = ScaledResolution(c.width, c.height, c.maxHeight);
    EXPECT_EQ(r.width, c.expected.width) << c.height;
    EXPECT_EQ(r.height, c.expected.height) << c.height;
    EXPECT_EQ(r.changed, c.expected.changed) << c.height;
  }
}

}  // namespace
}  // namespace halvion::testing

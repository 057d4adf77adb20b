// The title screen through the frame loop: the wait before the buttons, the way to the
// laboratory, the pad keys swap, escape quitting, and the settings panel.
#include <gtest/gtest.h>

#include "screens/settings.h"
#include "screens/settings_panel.h"
#include "screens/titol.h"
#include "tests/screens/screen_flow.h"
#include "ui/sound_manager.h"

namespace halvion::testing {
namespace {

// Drives the title scene with key presses and taps and checks the scene, the shared button state
// and the stored preferences that result. A test sets the record first, then opens the scene,
// which saves and loads that record, and then runs frames until the buttons accept input. Taps
// reach the settings panel by screen position, so they depend on the layout at 960 × 544. The last
// two tests need no scene and exercise reading, writing and applying settings directly.
class TitleFlow : public ::testing::Test, public ScreenFlow {
 protected:
  titol* title() { return Controller<titol>(); }
  settingsPanel* panel() { return w->FindObjectOfType<settingsPanel>(); }
  // A tap on a point of the 960 × 544 screen.
  void Tap(Vector2 at) {
    Feed({.type = InputEvent::Type::MouseDown, .button = 0, .position = at});
    Frames(1);
    Feed({.type = InputEvent::Type::MouseUp, .button = 0, .position = at});
    Frames(4);  // the button takes its next press once its release has played
  }
};

TEST_F(TitleFlow, NothingReactsBeforeTheButtonsAreUp) {
  Open("titol");
  Seconds(0.5f);
  Press(KeyCode::Space);
  Frames(20);
  // The early press must be lost, not kept for later: 20 frames on, the buttons are up and the
  // scene has still not changed.
  ASSERT_EQ(w->sceneName(), "titol");
  EXPECT_TRUE(title()->uiFlag);
  Press(KeyCode::Space);
  EXPECT_EQ(UntilSceneChanges(), "Laboratory");
  EXPECT_EQ(ClassTool::Ok, KeyCode::JoystickButton0) << "space keeps the pad keys";
  EXPECT_TRUE(ClassTool::padMode);
}

TEST_F(TitleFlow, LeavingWithCancelHeldSwapsThePadKeys) {
  Open("titol");
  Seconds(0.8f);
  // No key-up follows, so the button stays held through the scene change.
  Feed({.type = InputEvent::Type::KeyDown, .key = KeyCode::JoystickButton1});
  Frames(1);
  EXPECT_EQ(ClassTool::Ok, KeyCode::JoystickButton1);
  EXPECT_EQ(ClassTool::Cancel, KeyCode::JoystickButton0);
  EXPECT_EQ(UntilSceneChanges(), "Laboratory");
}

TEST_F(TitleFlow, EscapeQuits) {
  Open("titol");
  // There is no wait here, unlike in the other tests: escape works before the buttons are up.
  Press(KeyCode::Escape);
  EXPECT_TRUE(w->quitRequested());
}

TEST_F(TitleFlow, ReturningPlayersDoNotSeeTheRequest) {
  for (int first : {0, 1}) {
    NewPlayer();
    // The value has to be set before Open, which saves the record and then loads the scene.
    // NewPlayer leaves this field alone.
    record().first = first;
    Open("titol");
    Seconds(0.8f);
    ASSERT_TRUE(title()->onegai);
    EXPECT_EQ(title()->onegai->activeSelf(), first == 0) << first;
  }
}

TEST_F(TitleFlow, TheGearOpensSettingsThatApplyAndStayAtOnce) {
  NewPlayer();
  record().first = 0;  // a first-timer: the hint is up
  Open("titol");
  Seconds(0.8f);
  ASSERT_TRUE(title()->onegai);
  EXPECT_TRUE(title()->onegai->activeSelf());
  Tap({10 + 27, 10 + 27});
  ASSERT_TRUE(panel()->open());
  Frames(1);
  EXPECT_FALSE(title()->onegai->activeSelf()) << "the hint is not drawn over the panel";
  EXPECT_FALSE(ClassTool::ButtonVisible);
  Frames(2);
  // The music "−" button: left of the first row.
  const int W = 960, H = 544;
  Tap({W / 2.0f + 50, H / 2.0f - 130});
  Tap({W / 2.0f + 50, H / 2.0f - 130});
  EXPECT_EQ(panel()->settings().music, 8);
  // Settings count in tenths, so 8 becomes a volume of 0.8.
  EXPECT_FLOAT_EQ(SoundManager::Instance()->volume.BGM, 0.8f) << "applied at once";
  // A second store opened on the same file shows what reached the disk, not what the panel holds
  // in memory.
  PreferenceStore stored(dir / std::string(PreferenceStore::kFileName));
  EXPECT_EQ(ScreenSettings::Read(stored).music, 8) << "kept at once";
  Tap({W / 2.0f + 250, H / 2.0f + 50});  // language: system → 日本語
  EXPECT_TRUE(System::IsJapanese());
  Tap({W / 2.0f + 250, H / 2.0f + 50});  // → English
  EXPECT_FALSE(System::IsJapanese());
  // The same key quits the game when the panel is closed, so the panel has to use up this press;
  // the quit check below covers that.
  Press(KeyCode::Escape);
  EXPECT_FALSE(panel()->open()) << "back closes the panel first";
  Frames(1);
  EXPECT_TRUE(title()->onegai->activeSelf()) << "and the hint comes back";
  EXPECT_FALSE(w->quitRequested());
  EXPECT_TRUE(ClassTool::ButtonVisible);
}

TEST(Settings, MissingOrOddValuesReadAsTheDefaults) {
  PreferenceStore store;
  EXPECT_EQ(ScreenSettings::Read(store), ScreenSettings{});
  // The three keys hold different kinds of bad value: a number out of range, text in place of a
  // number and a language number that does not exist.
  store.SetInt(ScreenSettings::kMusicKey, 11);
  store.SetString(ScreenSettings::kEffectKey, "loud");
  store.SetInt(ScreenSettings::kLanguageKey, 7);
  EXPECT_EQ(ScreenSettings::Read(store), ScreenSettings{});
  // Zero is a valid volume and must survive the round trip instead of being read as a missing
  // value.
  ScreenSettings s{.music = 0, .effects = 3, .language = ScreenSettings::Language::Japanese};
  s.Write(store);
  EXPECT_EQ(ScreenSettings::Read(store), s);
  EXPECT_FALSE(store.HasKey("score")) << "the record's keys are untouched";
}

TEST(Settings, TheCommandLineLanguageWins) {
  System::SetLanguageOverride("en");
  KeepCommandLineLanguage(true);
  // While the command line's language is kept, applying Japanese changes nothing. The same call
  // takes effect below once the switch is off, which shows that the switch alone made the
  // difference.
  ApplySettings({.language = ScreenSettings::Language::Japanese});
  EXPECT_FALSE(System::IsJapanese());
  KeepCommandLineLanguage(false);
  ApplySettings({.language = ScreenSettings::Language::Japanese});
  EXPECT_TRUE(System::IsJapanese());
  System::SetLanguageOverride("");
}

}  // namespace
}  // namespace halvion::testing

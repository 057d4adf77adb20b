// The input configuration and the key names the game uses.
#include "platform/input/input_settings.h"

#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/log.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

TEST(KeyNames, AsTheGameSpellsThem) {
  struct Case {
    const char* keyName;
    KeyCode code;
    const char* codeName;
  };
  const Case cases[] = {
      {"space", KeyCode::Space, "Space"},
      {"escape", KeyCode::Escape, "Escape"},
      {"return", KeyCode::Return, "Return"},
      {"left", KeyCode::LeftArrow, "LeftArrow"},
      {"up", KeyCode::UpArrow, "UpArrow"},
      {"a", KeyCode::A, "A"},
      {"z", KeyCode::Z, "Z"},
      {"0", KeyCode::Alpha0, "Alpha0"},
      {"9", KeyCode::Alpha9, "Alpha9"},
      {"left shift", KeyCode::LeftShift, "LeftShift"},
      {"left ctrl", KeyCode::LeftControl, "LeftControl"},
      {"tab", KeyCode::Tab, "Tab"},
      {"backspace", KeyCode::Backspace, "Backspace"},
      {"[1]", KeyCode::Keypad1, "Keypad1"},
      {"mouse 0", KeyCode::Mouse0, "Mouse0"},
      {"joystick button 0", JoystickButton(0), "JoystickButton0"},
      {"joystick button 11", JoystickButton(11), "JoystickButton11"},
  };
  // Checks each pair in both directions, so a name that can be read but is written differently, or
  // the reverse, fails.
  for (const Case& c : cases) {
    EXPECT_EQ(FindKey(c.keyName), c.code) << c.keyName;
    EXPECT_EQ(KeyName(c.code), c.keyName);
    EXPECT_EQ(KeyCodeName(c.code), c.codeName);
    EXPECT_EQ(ParseKeyCode(c.codeName), c.code) << c.codeName;
  }
  EXPECT_EQ(FindKey("Left Shift"), KeyCode::LeftShift) << "letter case does not matter";
  EXPECT_EQ(KeyCode::Z, FromSdl(SDLK_z));
  EXPECT_EQ(JoystickButtonNumber(JoystickButton(7)), 7);
  // -1 marks a key that is not a pad button, since 0 is a real button number.
  EXPECT_EQ(JoystickButtonNumber(KeyCode::Z), -1);
  // Pad buttons run from 0 to 19, so 20 is the first that must give no key instead of a
  // neighbouring code.
  EXPECT_EQ(FindKey("joystick button 20"), std::nullopt);
  EXPECT_EQ(FindKey("spacebar"), std::nullopt);
}

TEST(InputSettingsFile, TheShippedFileLoadsWithoutProblems) {
  Resources resources(GameContent());
  std::vector<std::string> problems;
  InputSettings s = InputSettings::FromJson(resources.Settings("input"), "settings/input.json", problems);
  // at(0) is evaluated only when the check fails, and then the list has at least one entry.
  EXPECT_TRUE(problems.empty()) << problems.at(0);
  EXPECT_EQ(s.padButtons.at(0), (PadControl{false, SDL_CONTROLLER_BUTTON_A}));
  EXPECT_EQ(s.padButtons.at(6), (PadControl{false, SDL_CONTROLLER_BUTTON_BACK}));
  for (int n = 0; n <= 11; ++n) EXPECT_TRUE(s.padButtons.count(n)) << "the game uses pad button " << n;
  for (const char* axis : {"Horizontal", "Vertical", "right stick horizontal axis"})
    EXPECT_TRUE(s.axes.count(axis)) << axis;
  // The lists are compared in order, so rearranging Fire1's keys in the shipped file fails here
  // too.
  EXPECT_EQ(s.buttons.at("Fire1"),
            (std::vector<KeyCode>{KeyCode::LeftControl, KeyCode::Mouse0, JoystickButton(0)}));
}

TEST(InputSettingsFile, BrokenEntriesAreNamedAndTheBuiltInOnesKept) {
  // The text is valid JSON, so parsing succeeds and each fault is left for FromJson to find. Only
  // padButtons.0 and buttons.Fire1 are free of faults, to show that good entries survive next to
  // broken ones.
  auto j = nlohmann::json::parse(R"({
    "padButtons": {"0": "b", "4": "wing", "x": "a", "30": "a"},
    "axes": {"Horizontal": {"negative": ["lft"]}, "Vertical": {"pad": "leftz"},
             "Twist": {"pad": "rightx", "deadZone": 1.5}, "Roll": {"pad": "rightx", "speed": 2},
             "Climb": {"positive": ["page up"], "sensitivity": "fast"}},
    "buttons": {"Fire1": ["space"], "Fire2": "mouse 1"},
    "keys": {}
  })");
  std::vector<std::string> problems;
  InputSettings s = InputSettings::FromJson(j, "settings/input.json", problems);
  const char* expected[] = {
      "padButtons.4: unknown pad control \"wing\"",
      "padButtons.x: the button number must be 0..19",
      "padButtons.30: the button number must be 0..19",
      "axes.Horizontal.negative: unknown key \"lft\"",
      "axes.Vertical.pad: unknown pad axis \"leftz\"",
      "axes.Twist.deadZone: must be in [0, 1)",
      "axes.Roll: unknown field \"speed\"",
      "axes.Climb.sensitivity: expected a number",
      "buttons.Fire2: expected a list of key names",
      "unknown field \"keys\"",
  };
  // Together with the search below this pins the set: each expected problem is present and there
  // is no extra one. Their order is left open, and each must also name the file.
  EXPECT_EQ(problems.size(), std::size(expected));
  for (const char* e : expected) {
    bool found = false;
    for (const std::string& p : problems)
      found = found || (p.find(e) != std::string::npos && p.find("settings/input.json") != std::string::npos);
    EXPECT_TRUE(found) << "no problem says: " << e;
  }
  // Good entries apply, broken ones leave the built-in entry.
  EXPECT_EQ(s.padButtons.at(0), (PadControl{false, SDL_CONTROLLER_BUTTON_B}));
  EXPECT_EQ(s.padButtons.at(4), (PadControl{false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}));
  // The only key given was unknown; the built-in list stays instead of becoming empty, which would
  // leave the direction without keys.
  EXPECT_EQ(s.axes.at("Horizontal").negative, (std::vector<KeyCode>{KeyCode::LeftArrow, KeyCode::A}));
  EXPECT_EQ(s.buttons.at("Fire1"), (std::vector<KeyCode>{KeyCode::Space}));
  EXPECT_EQ(s.buttons.at("Fire2"), InputSettings::Defaults().buttons.at("Fire2"));
  // Twist has no built-in entry to fall back on, so its bad dead zone drops the whole axis,
  // although its pad name is valid.
  EXPECT_FALSE(s.axes.count("Twist"));
}

TEST(InputSettingsFile, TheWorldsFileIsReadAtTheFirstFrame) {
  TempDir dir;
  std::filesystem::create_directories(dir / "settings");
  // Valid buttons beside axes of the wrong type: the first must apply while the second is
  // reported. The temporary stream closes here, before the world is built on the folder.
  std::ofstream(dir / "settings" / "input.json") << R"({"buttons": {"Fire1": ["space"]}, "axes": 3})";
  TestWorld w(dir.path());
  // Hands over its queued events once. Without the clear, the same press would arrive again in
  // each later frame.
  struct Quiet : InputSource {
    std::vector<InputEvent> next;
    void Poll(World&, std::vector<InputEvent>& out) override {
      out.insert(out.end(), next.begin(), next.end());
      next.clear();
    }
  };
  auto source = std::make_unique<Quiet>();
  // Taken before the move below, which gives the source to the world; it is used only while w is
  // alive.
  Quiet* quiet = source.get();
  w->AddSystem<Input>(std::move(source));
  // Capturing has to begin before the first frame, since that is when the file is read and its
  // problems are logged.
  Log::Capture log;
  quiet->next.push_back({.type = InputEvent::Type::KeyDown, .key = KeyCode::Space});
  w.Frames(1);
  // Space is the key the file gives to Fire1, so the settings must be in force before this same
  // frame's events are read as buttons.
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  EXPECT_TRUE(log.Contains("settings/input.json: axes: expected an object"));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0) << "the built-in axes remain";
}

}  // namespace
}  // namespace halvion::testing

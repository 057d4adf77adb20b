// SDL events as the game's input events.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/device_input.h"

namespace halvion::testing {
namespace {
using T = InputEvent::Type;

// Each call has a new DeviceInput, so nothing carries over from an earlier event. An event the
// game ignores gives an empty list.
std::vector<InputEvent> Translate(const SDL_Event& e) {
  DeviceInput devices;
  std::vector<InputEvent> out;
  devices.Translate(e, out);
  return out;
}

TEST(DeviceEvents, KeysMouseFingersAndPads) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_AC_BACK;
  auto out = Translate(key);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].key, KeyCode::Escape) << "the phone's back key";
  key.key.repeat = 1;
  EXPECT_TRUE(Translate(key).empty()) << "key repeats are not presses";

  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_RIGHT;
  click.button.x = 30;
  click.button.y = 40;
  out = Translate(click);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, T::MouseDown);
  // SDL counts the right button as 3; the game's events count from 0 with right as 1.
  EXPECT_EQ(out[0].button, 1);
  EXPECT_EQ(out[0].position, (Vector2{30, 40}));
  // SDL can also report a touch as a mouse event under this id. The finger event arrives by
  // itself, so reading both would press twice.
  click.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_TRUE(Translate(click).empty()) << "a finger's copy as a mouse is not read twice";

  SDL_Event finger{};
  finger.type = SDL_FINGERUP;
  finger.tfinger.fingerId = 12345;
  // Finger positions come as shares of the window: 0.5 × 960 = 480 and 0.25 × 544 = 136, with y
  // still counted from the top.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  out = Translate(finger);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, T::TouchUp);
  EXPECT_EQ(out[0].finger, 12345);
  EXPECT_EQ(out[0].position, (Vector2{480, 136})) << "a share of the 960 x 544 frame";

  SDL_Event stick{};
  stick.type = SDL_CONTROLLERAXISMOTION;
  stick.caxis.which = 3;
  stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // The lowest 16-bit value has no positive twin. Dividing it by 32767 would give slightly less
  // than -1, and the check below wants exactly -1.
  stick.caxis.value = -32768;
  out = Translate(stick);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].axis, PadAxis::lefty);
  EXPECT_EQ(out[0].value, -1);

  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONUP;
  button.cbutton.which = 3;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  out = Translate(button);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, T::PadControlUp);
  EXPECT_EQ(out[0].button, SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(out[0].pad, 3);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Translate(quit).at(0).type, T::Quit);
}

}  // namespace
}  // namespace halvion::testing

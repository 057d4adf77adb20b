// What the game reads from a frame's input events: key edges, named buttons and axes, the
// pointer, touches and game pads.
#include "platform/input/input_state.h"

#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include <vector>

namespace halvion::testing {
namespace {
using T = InputEvent::Type;

constexpr float kDt = 0.05f;
const Vector2 kFrame{960, 544};

InputEvent Key(KeyCode k, bool down) { return {.type = down ? T::KeyDown : T::KeyUp, .key = k}; }
InputEvent Mouse(T type, float x, float y, int button = 0) {
  return {.type = type, .button = button, .position = {x, y}};
}
InputEvent Finger(T type, int64_t finger, float x, float y) {
  return {.type = type, .finger = finger, .position = {x, y}};
}
InputEvent PadButton(int n, bool down, int64_t pad = 7) {
  return {.type = down ? T::PadButtonDown : T::PadButtonUp, .button = n, .pad = pad};
}
InputEvent Stick(PadAxis axis, float value, int64_t pad = 7) {
  return {.type = T::PadAxisMoved, .pad = pad, .axis = axis, .value = value};
}

class Frames : public ::testing::Test {
 protected:
  InputState s;
  void Frame(std::vector<InputEvent> events = {}) { s.Step(events, kDt, kFrame); }
};

TEST_F(Frames, KeyEdges) {
  struct Seen {
    bool down, held, up;
  };
  auto seen = [&](KeyCode k) { return Seen{s.GetKeyDown(k), s.GetKey(k), s.GetKeyUp(k)}; };
  auto expect = [&](Seen want, const char* when) {
    Seen got = seen(KeyCode::Space);
    EXPECT_EQ(got.down, want.down) << when;
    EXPECT_EQ(got.held, want.held) << when;
    EXPECT_EQ(got.up, want.up) << when;
  };
  Frame({Key(KeyCode::Space, true)});
  expect({true, true, false}, "pressed");
  Frame({Key(KeyCode::Space, true)});  // a repeat is not a new press
  expect({false, true, false}, "held");
  Frame({Key(KeyCode::Space, false)});
  expect({false, false, true}, "released");
  Frame();
  expect({false, false, false}, "after");

  // A tap inside one frame: down (and held) in that frame, up in the next.
  Frame({Key(KeyCode::Space, true), Key(KeyCode::Space, false)});
  expect({true, true, false}, "tap frame");
  Frame();
  expect({false, false, true}, "frame after the tap");
  Frame();
  expect({false, false, false}, "tap over");

  // Let go and pressed again within a frame: both edges, still held.
  Frame({Key(KeyCode::Space, true)});
  Frame({Key(KeyCode::Space, false), Key(KeyCode::Space, true)});
  expect({true, true, true}, "re-pressed");
  EXPECT_TRUE(s.anyKey());
}

TEST_F(Frames, FireOneFromKeyMouseAndPad) {
  struct Source {
    const char* what;
    InputEvent press, release;
  };
  const Source sources[] = {
      {"left ctrl", Key(KeyCode::LeftControl, true), Key(KeyCode::LeftControl, false)},
      {"mouse 0", Mouse(T::MouseDown, 10, 10), Mouse(T::MouseUp, 10, 10)},
      {"pad button 0", PadButton(0, true), PadButton(0, false)},
      {"a finger (the pointer)", Finger(T::TouchDown, 99, 5, 5), Finger(T::TouchUp, 99, 5, 5)},
  };
  for (const Source& src : sources) {
    SCOPED_TRACE(src.what);
    Frame({src.press});
    EXPECT_TRUE(s.GetButtonDown("Fire1"));
    EXPECT_TRUE(s.GetButton("Fire1"));
    Frame();
    EXPECT_FALSE(s.GetButtonDown("Fire1"));
    EXPECT_TRUE(s.GetButton("Fire1"));
    Frame({src.release});
    EXPECT_TRUE(s.GetButtonUp("Fire1"));
    EXPECT_FALSE(s.GetButton("Fire1"));
    Frame();
  }
  // Two sources: the button goes up only when the last one lets go.
  Frame({Key(KeyCode::LeftControl, true)});
  Frame({PadButton(0, true)});
  EXPECT_FALSE(s.GetButtonDown("Fire1")) << "already held by the key";
  Frame({Key(KeyCode::LeftControl, false)});
  EXPECT_FALSE(s.GetButtonUp("Fire1"));
  EXPECT_TRUE(s.GetButton("Fire1"));
  Frame({PadButton(0, false)});
  EXPECT_TRUE(s.GetButtonUp("Fire1"));
  EXPECT_FALSE(s.GetButton("NoSuchButton"));
}

TEST_F(Frames, KeyAxesEaseTowardsTheKeys) {
  // Sensitivity and gravity 3: a twentieth of a second moves the axis by 0.15.
  struct Step {
    std::vector<InputEvent> events;
    float axis, raw;
  };
  const Step steps[] = {
      {{Key(KeyCode::D, true)}, 0.15f, 1},
      {{}, 0.30f, 1},
      {{Key(KeyCode::RightArrow, true)}, 0.45f, 1},  // both right keys: still one direction
      {{Key(KeyCode::D, false), Key(KeyCode::RightArrow, false)}, 0.30f, 0},
      {{Key(KeyCode::A, true)}, -0.15f, -1},  // snaps through 0 to the other side
      {{Key(KeyCode::D, true)}, 0, 0},        // both sides cancel out; gravity pulls back
  };
  int frame = 0;
  for (const Step& step : steps) {
    Frame(step.events);
    EXPECT_NEAR(s.GetAxis("Horizontal"), step.axis, 1e-5) << "frame " << frame;
    EXPECT_EQ(s.GetAxisRaw("Horizontal"), step.raw) << "frame " << frame;
    ++frame;
  }
  for (int i = 0; i < 30; ++i) Frame({Key(KeyCode::A, false), Key(KeyCode::W, true)});
  EXPECT_EQ(s.GetAxis("Horizontal"), 1) << "d still held";
  EXPECT_EQ(s.GetAxis("Vertical"), 1) << "w is up";
  EXPECT_EQ(s.GetAxis("NoSuchAxis"), 0);
}

TEST_F(Frames, PadSticksReadDirectlyPastTheDeadZone) {
  struct Case {
    PadAxis axis;
    float value;
    const char* name;
    float expected;
  };
  const Case cases[] = {
      {PadAxis::leftx, 0.1f, "Horizontal", 0},  // inside the dead zone
      {PadAxis::leftx, 1, "Horizontal", 1},
      {PadAxis::leftx, -0.595f, "Horizontal", -0.5f},  // the rest stretched back to 0..1
      {PadAxis::lefty, 1, "Vertical", -1},             // SDL's down is the game's negative
      {PadAxis::rightx, 0.75f, "right stick horizontal axis", (0.75f - 0.19f) / 0.81f},
  };
  for (const Case& c : cases) {
    Frame({Stick(c.axis, c.value)});
    EXPECT_NEAR(s.GetAxis(c.name), c.expected, 1e-5) << c.name << " at " << c.value;
    EXPECT_NEAR(s.GetAxisRaw(c.name), c.expected, 1e-5) << c.name << " at " << c.value;
    Frame({Stick(c.axis, 0)});
  }
  // A key beats a smaller stick.
  Frame({Stick(PadAxis::leftx, 0.5f), Key(KeyCode::LeftArrow, true)});
  EXPECT_EQ(s.GetAxisRaw("Horizontal"), -1);
}

TEST_F(Frames, PadControlsAreNumberedByTheSettings) {
  // SDL's "a" is button 0, the d-pad's left button 9; a trigger presses past half way.
  Frame({{.type = T::PadControlDown, .button = SDL_CONTROLLER_BUTTON_A, .pad = 3},
         {.type = T::PadControlDown, .button = SDL_CONTROLLER_BUTTON_DPAD_LEFT, .pad = 3}});
  EXPECT_TRUE(s.GetKeyDown(JoystickButton(0)));
  EXPECT_TRUE(s.GetKeyDown(JoystickButton(9)));
  Frame({Stick(PadAxis::lefttrigger, 0.4f, 3)});
  EXPECT_FALSE(s.GetKey(JoystickButton(14)));
  Frame({Stick(PadAxis::lefttrigger, 0.8f, 3)});
  EXPECT_TRUE(s.GetKeyDown(JoystickButton(14)));
  Frame({Stick(PadAxis::lefttrigger, 0.9f, 3)});
  EXPECT_FALSE(s.GetKeyDown(JoystickButton(14)));
  Frame({Stick(PadAxis::lefttrigger, 0.1f, 3)});
  EXPECT_TRUE(s.GetKeyUp(JoystickButton(14)));

  // Unplugging lets go of everything the pad held.
  Frame({{.type = T::PadRemoved, .pad = 3}});
  EXPECT_TRUE(s.GetKeyUp(JoystickButton(0)));
  EXPECT_FALSE(s.GetKey(JoystickButton(9)));
}

TEST_F(Frames, PadNamesKeepTheirSlots) {
  Frame({{.type = T::PadAdded, .pad = 10, .text = "XBOX 360 For Windows"},
         {.type = T::PadAdded, .pad = 11, .text = "PS4 Controller"}});
  EXPECT_EQ(s.joystickNames(), (std::vector<std::string>{"XBOX 360 For Windows", "PS4 Controller"}));
  Frame({{.type = T::PadRemoved, .pad = 10}});
  EXPECT_EQ(s.joystickNames(), (std::vector<std::string>{"", "PS4 Controller"}));
  Frame({{.type = T::PadAdded, .pad = 12, .text = "Pad"}});
  EXPECT_EQ(s.joystickNames(), (std::vector<std::string>{"Pad", "PS4 Controller"}));
}

TEST_F(Frames, TouchPhases) {
  auto phases = [&] {
    std::vector<TouchPhase> out;
    for (int i = 0; i < s.touchCount(); ++i) out.push_back(s.GetTouch(i).phase);
    return out;
  };
  using P = TouchPhase;
  Frame({Finger(T::TouchDown, 500, 100, 44)});
  EXPECT_EQ(phases(), (std::vector<P>{P::Began}));
  EXPECT_EQ(s.GetTouch(0).fingerId, 0);
  EXPECT_EQ(s.GetTouch(0).position, (Vector2{100, 500})) << "bottom-left origin";
  Frame();
  EXPECT_EQ(phases(), (std::vector<P>{P::Stationary}));
  Frame({Finger(T::TouchMove, 500, 110, 40), Finger(T::TouchDown, 501, 700, 300)});
  EXPECT_EQ(phases(), (std::vector<P>{P::Moved, P::Began}));
  EXPECT_EQ(s.GetTouch(0).deltaPosition, (Vector2{10, 4}));
  EXPECT_EQ(s.GetTouch(1).fingerId, 1);
  Frame({Finger(T::TouchUp, 500, 110, 40), {.type = T::TouchCancel, .finger = 501}});
  EXPECT_EQ(phases(), (std::vector<P>{P::Ended, P::Canceled}));
  Frame();
  EXPECT_EQ(s.touchCount(), 0);

  // Down and up within a frame: Began, then Ended the next frame. A new finger takes the
  // lowest free id.
  Frame({Finger(T::TouchDown, 7, 1, 1), Finger(T::TouchDown, 8, 2, 2), Finger(T::TouchUp, 7, 1, 1)});
  EXPECT_EQ(phases(), (std::vector<P>{P::Began, P::Began}));
  Frame();
  EXPECT_EQ(phases(), (std::vector<P>{P::Ended, P::Stationary}));
  Frame({Finger(T::TouchDown, 9, 3, 3)});
  EXPECT_EQ(s.GetTouch(1).fingerId, 0) << "finger 7's id is free again";
}

TEST_F(Frames, MouseAndFingerShareThePointer) {
  // A held mouse button shows as touch 0 while no finger is down.
  Frame({Mouse(T::MouseDown, 480, 272)});
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(s.mousePosition(), (Vector3{480, 272, 0}));
  Frame({Mouse(T::MouseMove, 500, 200)});
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(s.GetTouch(0).position, (Vector2{500, 344}));
  EXPECT_EQ(s.mousePositionTopLeft(), (Vector2{500, 200}));
  Frame({Mouse(T::MouseUp, 500, 200)});
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(s.GetKeyUp(KeyCode::Mouse0));
  Frame({Mouse(T::MouseMove, 10, 10)});
  EXPECT_EQ(s.touchCount(), 0) << "a mouse that is not pressed is no touch";

  // The first finger drives the mouse button and position; a second finger does not.
  Frame({Finger(T::TouchDown, 1, 100, 100), Finger(T::TouchDown, 2, 800, 100)});
  EXPECT_TRUE(s.GetKeyDown(KeyCode::Mouse0));
  EXPECT_EQ(s.mousePositionTopLeft(), (Vector2{100, 100}));
  EXPECT_EQ(s.touchCount(), 2);
  Frame({Finger(T::TouchMove, 2, 810, 100), Finger(T::TouchMove, 1, 120, 90)});
  EXPECT_EQ(s.mousePositionTopLeft(), (Vector2{120, 90}));
  Frame({Finger(T::TouchUp, 2, 810, 100)});
  EXPECT_TRUE(s.GetKey(KeyCode::Mouse0));
  Frame({Finger(T::TouchUp, 1, 120, 90)});
  EXPECT_TRUE(s.GetKeyUp(KeyCode::Mouse0));
}

TEST_F(Frames, TextAndQuitLastOneFrame) {
  Frame({{.type = T::Text, .text = "ab"}, {.type = T::Text, .text = "c"}, {.type = T::Quit}});
  EXPECT_EQ(s.inputString(), "abc");
  EXPECT_TRUE(s.quitRequested());
  Frame();
  EXPECT_EQ(s.inputString(), "");
  EXPECT_FALSE(s.quitRequested());
}

}  // namespace
}  // namespace halvion::testing

/*
 * Drains SDL's event queue and turns the events the game uses into InputEvents. Poll passes each
 * SDL event to Translate, which appends at most one InputEvent: a case either fills `e` and breaks
 * to the push at the end, or returns and drops the event. The state kept between events is pads_,
 * which owns the open controllers by instance id until their removal or the destructor.
 * DrainDeviceEvents empties the same queue without going through Translate.
 */
#include "platform/input/device_input.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/render/screen.h"

namespace halvion {
namespace {
using T = InputEvent::Type;

// Window coordinates to frame pixels (the frame may be drawn larger or smaller than the window).
Vector2 FramePoint(Uint32 windowId, int x, int y) {
  // With a window 800 wide and a frame 1600 wide, x 400 becomes 400 * 1600 / 800 = 800. When the
  // window is unknown or has no size, the point passes unscaled and nothing is divided by zero.
  Vector2 p{static_cast<float>(x), static_cast<float>(y)};
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  if (w > 0 && h > 0) {
    p.x *= static_cast<float>(Screen::width()) / static_cast<float>(w);
    p.y *= static_cast<float>(Screen::height()) / static_cast<float>(h);
  }
  return p;
}

// SDL numbers the buttons left 1, middle 2, right 3; the game counts left 0, right 1, middle 2.
int MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      // Further buttons move down by one, so SDL's 4 becomes 3 and stays clear of 0 to 2.
      return button - 1;
  }
}

bool SupportedKey(KeyCode k) { return k != KeyCode::None; }
}  // namespace

DeviceInput::~DeviceInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void DeviceInput::Poll(World&, std::vector<InputEvent>& out) {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, out);
}

void DeviceInput::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  InputEvent e;
  switch (event.type) {
    case SDL_QUIT:
      e.type = T::Quit;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats are dropped, so a key held down gives one KeyDown.
      if (event.key.repeat) return;
      e.type = event.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
      // The phone's back key is the game's escape key.
      e.key = event.key.keysym.sym == SDLK_AC_BACK ? KeyCode::Escape : FromSdl(event.key.keysym.sym);
      if (!SupportedKey(e.key)) return;
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers are read as fingers
      e.type = T::MouseMove;
      e.position = FramePoint(event.motion.windowID, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The same filter as for motion: without it a tap would arrive both as a finger and as a
      // mouse button.
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      e.type = event.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
      e.button = MouseButtonIndex(event.button.button);
      e.position = FramePoint(event.button.windowID, event.button.x, event.button.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse is read as the mouse
      e.type = event.type == SDL_FINGERDOWN ? T::TouchDown
               : event.type == SDL_FINGERUP ? T::TouchUp
                                            : T::TouchMove;
      e.finger = event.tfinger.fingerId;
      // Finger positions are 0..1 across the window, which shows the whole frame.
      e.position = {event.tfinger.x * static_cast<float>(Screen::width()),
                    event.tfinger.y * static_cast<float>(Screen::height())};
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      // In this event `which` is a device index, good for opening the pad. The removal, button and
      // axis events carry the instance id instead, so that id keys the map and goes into e.pad.
      SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
      if (!pad) {
        Log::Warning(std::string("a game pad could not be opened: ") + SDL_GetError());
        return;
      }
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (pads_.count(id)) {
        // SDL counts the opens of a controller, so this close undoes only the one above and the
        // stored handle stays valid.
        SDL_GameControllerClose(pad);  // reported twice; already open
        return;
      }
      pads_[id] = pad;
      e.type = T::PadAdded;
      e.pad = id;
      const char* name = SDL_GameControllerName(pad);
      // SDL may have no name for a pad, and a string cannot be made from null.
      e.text = name ? name : "";
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(event.cdevice.which);
      // A pad that was never opened gives no PadRemoved, just as it gave no PadAdded.
      if (it == pads_.end()) return;
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
      e.type = T::PadRemoved;
      e.pad = event.cdevice.which;
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      e.type = event.type == SDL_CONTROLLERBUTTONDOWN ? T::PadControlDown : T::PadControlUp;
      e.pad = event.cbutton.which;
      e.button = event.cbutton.button;
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Checked before the cast, since PadAxis has names for 0 to 5 only.
      if (event.caxis.axis >= kPadAxes) return;
      e.type = T::PadAxisMoved;
      e.pad = event.caxis.which;
      e.axis = static_cast<PadAxis>(event.caxis.axis);
      // SDL's values run from -32768 to 32767. 32767 gives exactly 1, while -32768 gives slightly
      // less than -1 and is clamped.
      e.value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
      break;
    case SDL_TEXTINPUT:
      e.type = T::Text;
      e.text = event.text.text;
      break;
    default:
      return;
  }
  out.push_back(std::move(e));
}

void DrainDeviceEvents(std::vector<InputEvent>& out) {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event event;
  while (SDL_PollEvent(&event))
    if (event.type == SDL_QUIT) out.push_back({.type = InputEvent::Type::Quit});
}

}  // namespace halvion

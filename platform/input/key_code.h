#pragma once
// Keys, mouse buttons and game-pad buttons under one code, as the game names them.
// Keyboard keys carry their SDL key code, so KeyCode::A == FromSdl(SDLK_a); mouse buttons and
// the numbered pad buttons sit in a range SDL never uses.
//   Names as Input::GetKey reads them: "space", "left shift", "a", "0", "[1]" (keypad),
//   "mouse 0", "joystick button 0" ... (KeyName)
//   Names of the codes themselves: "Space", "LeftShift", "A", "Alpha0", "Keypad1", "Mouse0",
//   "JoystickButton0" ... (KeyCodeName), used for key hints and in content.
#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvion {

inline constexpr int32_t kMouseBase = 0x20000000;
inline constexpr int32_t kJoystickBase = 0x20000100;
inline constexpr int kMouseButtons = 7;
inline constexpr int kJoystickButtons = 20;

enum class KeyCode : int32_t {
  None = 0,
  Backspace = SDLK_BACKSPACE,
  Tab = SDLK_TAB,
  Clear = SDLK_CLEAR,
  Return = SDLK_RETURN,
  Pause = SDLK_PAUSE,
  Escape = SDLK_ESCAPE,
  Space = SDLK_SPACE,
  Exclaim = SDLK_EXCLAIM,
  DoubleQuote = SDLK_QUOTEDBL,
  Hash = SDLK_HASH,
  Dollar = SDLK_DOLLAR,
  Ampersand = SDLK_AMPERSAND,
  Quote = SDLK_QUOTE,
  LeftParen = SDLK_LEFTPAREN,
  RightParen = SDLK_RIGHTPAREN,
  Asterisk = SDLK_ASTERISK,
  Plus = SDLK_PLUS,
  Comma = SDLK_COMMA,
  Minus = SDLK_MINUS,
  Period = SDLK_PERIOD,
  Slash = SDLK_SLASH,
  Alpha0 = SDLK_0,
  Alpha1 = SDLK_1,
  Alpha2 = SDLK_2,
  Alpha3 = SDLK_3,
  Alpha4 = SDLK_4,
  Alpha5 = SDLK_5,
  Alpha6 = SDLK_6,
  Alpha7 = SDLK_7,
  Alpha8 = SDLK_8,
  Alpha9 = SDLK_9,
  Colon = SDLK_COLON,
  Semicolon = SDLK_SEMICOLON,
  Less = SDLK_LESS,
  Equals = SDLK_EQUALS,
  Greater = SDLK_GREATER,
  Question = SDLK_QUESTION,
  At = SDLK_AT,
  LeftBracket = SDLK_LEFTBRACKET,
  Backslash = SDLK_BACKSLASH,
  RightBracket = SDLK_RIGHTBRACKET,
  Caret = SDLK_CARET,
  Underscore = SDLK_UNDERSCORE,
  BackQuote = SDLK_BACKQUOTE,
  A = SDLK_a,
  B = SDLK_b,
  C = SDLK_c,
  D = SDLK_d,
  E = SDLK_e,
  F = SDLK_f,
  G = SDLK_g,
  H = SDLK_h,
  I = SDLK_i,
  J = SDLK_j,
  K = SDLK_k,
  L = SDLK_l,
  M = SDLK_m,
  N = SDLK_n,
  O = SDLK_o,
  P = SDLK_p,
  Q = SDLK_q,
  R = SDLK_r,
  S = SDLK_s,
  T = SDLK_t,
  U = SDLK_u,
  V = SDLK_v,
  W = SDLK_w,
  X = SDLK_x,
  Y = SDLK_y,
  Z = SDLK_z,
  Delete = SDLK_DELETE,
  Keypad0 = SDLK_KP_0,
  Keypad1 = SDLK_KP_1,
  Keypad2 = SDLK_KP_2,
  Keypad3 = SDLK_KP_3,
  Keypad4 = SDLK_KP_4,
  Keypad5 = SDLK_KP_5,
  Keypad6 = SDLK_KP_6,
  Keypad7 = SDLK_KP_7,
  Keypad8 = SDLK_KP_8,
  Keypad9 = SDLK_KP_9,
  KeypadPeriod = SDLK_KP_PERIOD,
  KeypadDivide = SDLK_KP_DIVIDE,
  KeypadMultiply = SDLK_KP_MULTIPLY,
  KeypadMinus = SDLK_KP_MINUS,
  KeypadPlus = SDLK_KP_PLUS,
  KeypadEnter = SDLK_KP_ENTER,
  KeypadEquals = SDLK_KP_EQUALS,
  UpArrow = SDLK_UP,
  DownArrow = SDLK_DOWN,
  RightArrow = SDLK_RIGHT,
  LeftArrow = SDLK_LEFT,
  Insert = SDLK_INSERT,
  Home = SDLK_HOME,
  End = SDLK_END,
  PageUp = SDLK_PAGEUP,
  PageDown = SDLK_PAGEDOWN,
  F1 = SDLK_F1,
  F2 = SDLK_F2,
  F3 = SDLK_F3,
  F4 = SDLK_F4,
  F5 = SDLK_F5,
  F6 = SDLK_F6,
  F7 = SDLK_F7,
  F8 = SDLK_F8,
  F9 = SDLK_F9,
  F10 = SDLK_F10,
  F11 = SDLK_F11,
  F12 = SDLK_F12,
  F13 = SDLK_F13,
  F14 = SDLK_F14,
  F15 = SDLK_F15,
  Numlock = SDLK_NUMLOCKCLEAR,
  CapsLock = SDLK_CAPSLOCK,
  ScrollLock = SDLK_SCROLLLOCK,
  RightShift = SDLK_RSHIFT,
  LeftShift = SDLK_LSHIFT,
  RightControl = SDLK_RCTRL,
  LeftControl = SDLK_LCTRL,
  RightAlt = SDLK_RALT,
  LeftAlt = SDLK_LALT,
  RightCommand = SDLK_RGUI,
  LeftCommand = SDLK_LGUI,
  Help = SDLK_HELP,
  Print = SDLK_PRINTSCREEN,
  SysReq = SDLK_SYSREQ,
  Menu = SDLK_MENU,
  Mouse0 = kMouseBase + 0,
  Mouse1 = kMouseBase + 1,
  Mouse2 = kMouseBase + 2,
  Mouse3 = kMouseBase + 3,
  Mouse4 = kMouseBase + 4,
  Mouse5 = kMouseBase + 5,
  Mouse6 = kMouseBase + 6,
  JoystickButton0 = kJoystickBase + 0,
  JoystickButton1 = kJoystickBase + 1,
  JoystickButton2 = kJoystickBase + 2,
  JoystickButton3 = kJoystickBase + 3,
  JoystickButton4 = kJoystickBase + 4,
  JoystickButton5 = kJoystickBase + 5,
  JoystickButton6 = kJoystickBase + 6,
  JoystickButton7 = kJoystickBase + 7,
  JoystickButton8 = kJoystickBase + 8,
  JoystickButton9 = kJoystickBase + 9,
  JoystickButton10 = kJoystickBase + 10,
  JoystickButton11 = kJoystickBase + 11,
  JoystickButton12 = kJoystickBase + 12,
  JoystickButton13 = kJoystickBase + 13,
  JoystickButton14 = kJoystickBase + 14,
  JoystickButton15 = kJoystickBase + 15,
  JoystickButton16 = kJoystickBase + 16,
  JoystickButton17 = kJoystickBase + 17,
  JoystickButton18 = kJoystickBase + 18,
  JoystickButton19 = kJoystickBase + 19,
};

constexpr KeyCode MouseButton(int n) { return static_cast<KeyCode>(kMouseBase + n); }
constexpr KeyCode JoystickButton(int n) { return static_cast<KeyCode>(kJoystickBase + n); }
// The pad button's number, or -1 for any other code.
constexpr int JoystickButtonNumber(KeyCode k) {
  int32_t v = static_cast<int32_t>(k) - kJoystickBase;
  return v >= 0 && v < kJoystickButtons ? v : -1;
}
// The mouse button's number, or -1 for any other code.
constexpr int MouseButtonNumber(KeyCode k) {
  int32_t v = static_cast<int32_t>(k) - kMouseBase;
  return v >= 0 && v < kMouseButtons ? v : -1;
}
constexpr KeyCode FromSdl(SDL_Keycode key) { return static_cast<KeyCode>(key); }

// By the name Input::GetKey takes ("left shift"); letter case is ignored.
std::optional<KeyCode> FindKey(std::string_view name);
// By the code's own name ("LeftShift"), or failing that by the GetKey name.
std::optional<KeyCode> ParseKeyCode(std::string_view name);
// "left shift"; empty for codes without a name.
std::string KeyName(KeyCode key);
// "LeftShift"; empty for codes without a name.
std::string KeyCodeName(KeyCode key);

}  // namespace halvion

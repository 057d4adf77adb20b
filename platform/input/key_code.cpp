/*
 * Translates key codes to and from text in two spellings, the one GetKey reads ("left shift") and
 * the code's own name ("LeftShift"). One constant table holds both spellings for each named code,
 * and three hash maps built from it on the first lookup serve the searches by either spelling and
 * by code. Text is lowered both when the maps are filled and when they are searched, so letter
 * case never matters going in, while names coming out keep the table's spelling. Text or codes
 * without a row give an empty result rather than an error.
 */
#include "platform/input/key_code.h"

#include <cctype>
#include <unordered_map>

namespace halvion {
namespace {

// One row of the table. Both strings are literals, so pointers to a row and its names stay valid
// for the whole run.
struct KeyNames {
  KeyCode code;
  const char* keyName;   // as Input::GetKey reads it
  const char* codeName;  // the code's own name
};

// The single source for names: a code without a row, such as KeyCode::None, can be neither found
// by name nor named. Within each name column the entries must differ by more than letter case,
// since both are lowered before they become map keys. The mouse and joystick rows cover exactly
// the kMouseButtons (0 to 6) and kJoystickButtons (0 to 19) ranges; raising either constant
// without adding rows here leaves the new buttons nameless.
constexpr KeyNames kKeys[] = {
    {KeyCode::Backspace, "backspace", "Backspace"},
    {KeyCode::Tab, "tab", "Tab"},
    {KeyCode::Clear, "clear", "Clear"},
    {KeyCode::Return, "return", "Return"},
    {KeyCode::Pause, "pause", "Pause"},
    {KeyCode::Escape, "escape", "Escape"},
    {KeyCode::Space, "space", "Space"},
    {KeyCode::Exclaim, "!", "Exclaim"},
    {KeyCode::DoubleQuote, "\"", "DoubleQuote"},
    {KeyCode::Hash, "#", "Hash"},
    {KeyCode::Dollar, "$", "Dollar"},
    {KeyCode::Ampersand, "&", "Ampersand"},
    {KeyCode::Quote, "'", "Quote"},
    {KeyCode::LeftParen, "(", "LeftParen"},
    {KeyCode::RightParen, ")", "RightParen"},
    {KeyCode::Asterisk, "*", "Asterisk"},
    {KeyCode::Plus, "+", "Plus"},
    {KeyCode::Comma, ",", "Comma"},
    {KeyCode::Minus, "-", "Minus"},
    {KeyCode::Period, ".", "Period"},
    {KeyCode::Slash, "/", "Slash"},
    {KeyCode::Alpha0, "0", "Alpha0"},
    {KeyCode::Alpha1, "1", "Alpha1"},
    {KeyCode::Alpha2, "2", "Alpha2"},
    {KeyCode::Alpha3, "3", "Alpha3"},
    {KeyCode::Alpha4, "4", "Alpha4"},
    {KeyCode::Alpha5, "5", "Alpha5"},
    {KeyCode::Alpha6, "6", "Alpha6"},
    {KeyCode::Alpha7, "7", "Alpha7"},
    {KeyCode::Alpha8, "8", "Alpha8"},
    {KeyCode::Alpha9, "9", "Alpha9"},
    {KeyCode::Colon, ":", "Colon"},
    {KeyCode::Semicolon, ";", "Semicolon"},
    {KeyCode::Less, "<", "Less"},
    {KeyCode::Equals, "=", "Equals"},
    {KeyCode::Greater, ">", "Greater"},
    {KeyCode::Question, "?", "Question"},
    {KeyCode::At, "@", "At"},
    {KeyCode::LeftBracket, "[", "LeftBracket"},
    {KeyCode::Backslash, "\\", "Backslash"},
    {KeyCode::RightBracket, "]", "RightBracket"},
    {KeyCode::Caret, "^", "Caret"},
    {KeyCode::Underscore, "_", "Underscore"},
    {KeyCode::BackQuote, "`", "BackQuote"},
    {KeyCode::A, "a", "A"},
    {KeyCode::B, "b", "B"},
    {KeyCode::C, "c", "C"},
    {KeyCode::D, "d", "D"},
    {KeyCode::E, "e", "E"},
    {KeyCode::F, "f", "F"},
    {KeyCode::G, "g", "G"},
    {KeyCode::H, "h", "H"},
    {KeyCode::I, "i", "I"},
    {KeyCode::J, "j", "J"},
    {KeyCode::K, "k", "K"},
    {KeyCode::L, "l", "L"},
    {KeyCode::M, "m", "M"},
    {KeyCode::N, "n", "N"},
    {KeyCode::O, "o", "O"},
    {KeyCode::P, "p", "P"},
    {KeyCode::Q, "q", "Q"},
    {KeyCode::R, "r", "R"},
    {KeyCode::S, "s", "S"},
    {KeyCode::T, "t", "T"},
    {KeyCode::U, "u", "U"},
    {KeyCode::V, "v", "V"},
    {KeyCode::W, "w", "W"},
    {KeyCode::X, "x", "X"},
    {KeyCode::Y, "y", "Y"},
    {KeyCode::Z, "z", "Z"},
    {KeyCode::Delete, "delete", "Delete"},
    {KeyCode::Keypad0, "[0]", "Keypad0"},
    {KeyCode::Keypad1, "[1]", "Keypad1"},
    {KeyCode::Keypad2, "[2]", "Keypad2"},
    {KeyCode::Keypad3, "[3]", "Keypad3"},
    {KeyCode::Keypad4, "[4]", "Keypad4"},
    {KeyCode::Keypad5, "[5]", "Keypad5"},
    {KeyCode::Keypad6, "[6]", "Keypad6"},
    {KeyCode::Keypad7, "[7]", "Keypad7"},
    {KeyCode::Keypad8, "[8]", "Keypad8"},
    {KeyCode::Keypad9, "[9]", "Keypad9"},
    {KeyCode::KeypadPeriod, "[.]", "KeypadPeriod"},
    {KeyCode::KeypadDivide, "[/]", "KeypadDivide"},
    {KeyCode::KeypadMultiply, "[*]", "KeypadMultiply"},
    {KeyCode::KeypadMinus, "[-]", "KeypadMinus"},
    {KeyCode::KeypadPlus, "[+]", "KeypadPlus"},
    {KeyCode::KeypadEnter, "enter", "KeypadEnter"},
    {KeyCode::KeypadEquals, "equals", "KeypadEquals"},
    {KeyCode::UpArrow, "up", "UpArrow"},
    {KeyCode::DownArrow, "down", "DownArrow"},
    {KeyCode::RightArrow, "right", "RightArrow"},
    {KeyCode::LeftArrow, "left", "LeftArrow"},
    {KeyCode::Insert, "insert", "Insert"},
    {KeyCode::Home, "home", "Home"},
    {KeyCode::End, "end", "End"},
    {KeyCode::PageUp, "page up", "PageUp"},
    {KeyCode::PageDown, "page down", "PageDown"},
    {KeyCode::F1, "f1", "F1"},
    {KeyCode::F2, "f2", "F2"},
    {KeyCode::F3, "f3", "F3"},
    {KeyCode::F4, "f4", "F4"},
    {KeyCode::F5, "f5", "F5"},
    {KeyCode::F6, "f6", "F6"},
    {KeyCode::F7, "f7", "F7"},
    {KeyCode::F8, "f8", "F8"},
    {KeyCode::F9, "f9", "F9"},
    {KeyCode::F10, "f10", "F10"},
    {KeyCode::F11, "f11", "F11"},
    {KeyCode::F12, "f12", "F12"},
    {KeyCode::F13, "f13", "F13"},
    {KeyCode::F14, "f14", "F14"},
    {KeyCode::F15, "f15", "F15"},
    {KeyCode::Numlock, "numlock", "Numlock"},
    {KeyCode::CapsLock, "caps lock", "CapsLock"},
    {KeyCode::ScrollLock, "scroll lock", "ScrollLock"},
    {KeyCode::RightShift, "right shift", "RightShift"},
    {KeyCode::LeftShift, "left shift", "LeftShift"},
    {KeyCode::RightControl, "right ctrl", "RightControl"},
    {KeyCode::LeftControl, "left ctrl", "LeftControl"},
    {KeyCode::RightAlt, "right alt", "RightAlt"},
    {KeyCode::LeftAlt, "left alt", "LeftAlt"},
    {KeyCode::RightCommand, "right cmd", "RightCommand"},
    {KeyCode::LeftCommand, "left cmd", "LeftCommand"},
    {KeyCode::Help, "help", "Help"},
    {KeyCode::Print, "print", "Print"},
    {KeyCode::SysReq, "sys req", "SysReq"},
    {KeyCode::Menu, "menu", "Menu"},
    {KeyCode::Mouse0, "mouse 0", "Mouse0"},
    {KeyCode::Mouse1, "mouse 1", "Mouse1"},
    {KeyCode::Mouse2, "mouse 2", "Mouse2"},
    {KeyCode::Mouse3, "mouse 3", "Mouse3"},
    {KeyCode::Mouse4, "mouse 4", "Mouse4"},
    {KeyCode::Mouse5, "mouse 5", "Mouse5"},
    {KeyCode::Mouse6, "mouse 6", "Mouse6"},
    {KeyCode::JoystickButton0, "joystick button 0", "JoystickButton0"},
    {KeyCode::JoystickButton1, "joystick button 1", "JoystickButton1"},
    {KeyCode::JoystickButton2, "joystick button 2", "JoystickButton2"},
    {KeyCode::JoystickButton3, "joystick button 3", "JoystickButton3"},
    {KeyCode::JoystickButton4, "joystick button 4", "JoystickButton4"},
    {KeyCode::JoystickButton5, "joystick button 5", "JoystickButton5"},
    {KeyCode::JoystickButton6, "joystick button 6", "JoystickButton6"},
    {KeyCode::JoystickButton7, "joystick button 7", "JoystickButton7"},
    {KeyCode::JoystickButton8, "joystick button 8", "JoystickButton8"},
    {KeyCode::JoystickButton9, "joystick button 9", "JoystickButton9"},
    {KeyCode::JoystickButton10, "joystick button 10", "JoystickButton10"},
    {KeyCode::JoystickButton11, "joystick button 11", "JoystickButton11"},
    {KeyCode::JoystickButton12, "joystick button 12", "JoystickButton12"},
    {KeyCode::JoystickButton13, "joystick button 13", "JoystickButton13"},
    {KeyCode::JoystickButton14, "joystick button 14", "JoystickButton14"},
    {KeyCode::JoystickButton15, "joystick button 15", "JoystickButton15"},
    {KeyCode::JoystickButton16, "joystick button 16", "JoystickButton16"},
    {KeyCode::JoystickButton17, "joystick button 17", "JoystickButton17"},
    {KeyCode::JoystickButton18, "joystick button 18", "JoystickButton18"},
    {KeyCode::JoystickButton19, "joystick button 19", "JoystickButton19"},
};

// Lowers byte by byte, so it suits the plain ASCII names of the table; a multi-byte character is
// not treated as one letter.
std::string Lower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char above 127 can be where char is signed.
  for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The lookup maps over kKeys. The two spellings need separate maps because they can clash:
// "equals" is the key name of KeypadEquals, but lowered it is also the code name of Equals.
struct Index {
  std::unordered_map<std::string, KeyCode> byKeyName, byCodeName;
  // Keyed by the code's number and pointing into kKeys instead of copying, which holds because the
  // table has static storage.
  std::unordered_map<int32_t, const KeyNames*> byCode;
  Index() {
    for (const KeyNames& k : kKeys) {
      // emplace keeps the entry already there, so if two rows ever shared a name or a code, the
      // earlier row would win without any notice.
      byKeyName.emplace(Lower(k.keyName), k.code);
      byCodeName.emplace(Lower(k.codeName), k.code);
      byCode.emplace(static_cast<int32_t>(k.code), &k);
    }
  }
};

// Built on the first call and kept for the rest of the run. C++ makes the initialisation of a
// function's static thread-safe, and the index is const afterwards, so lookups only read it. Being
// built on demand, it also works for callers that run during static initialisation.
const Index& TheIndex() {
  static const Index index;
  return index;
}

}  // namespace

// Only letter case is forgiven; spaces and brackets must match. "Left Shift" finds LeftShift, but
// "leftshift" finds nothing, and "[1]" is Keypad1 while "1" is Alpha1.
std::optional<KeyCode> FindKey(std::string_view name) {
  const auto& map = TheIndex().byKeyName;
  auto it = map.find(Lower(name));
  if (it == map.end()) return std::nullopt;
  return it->second;
}

// Code names are tried first, and that order decides names present in both columns: "equals" gives
// Equals here but KeypadEquals from FindKey. "LeftShift" matches at once, while "left shift" and
// "0" are no code names and are resolved by the fallback.
std::optional<KeyCode> ParseKeyCode(std::string_view name) {
  const auto& map = TheIndex().byCodeName;
  auto it = map.find(Lower(name));
  if (it != map.end()) return it->second;
  return FindKey(name);
}

// Gives the table's key-name spelling, which FindKey turns back into the same code. A code cast
// from an SDL key that has no row ends up here with an empty string, so callers that show the name
// should expect one.
std::string KeyName(KeyCode key) {
  const auto& map = TheIndex().byCode;
  auto it = map.find(static_cast<int32_t>(key));
  return it == map.end() ? std::string() : std::string(it->second->keyName);
}

// The counterpart for code names: Alpha0 gives "Alpha0" where KeyName gives "0". ParseKeyCode
// reads the result back to the same code.
std::string KeyCodeName(KeyCode key) {
  const auto& map = TheIndex().byCode;
  auto it = map.find(static_cast<int32_t>(key));
  return it == map.end() ? std::string() : std::string(it->second->codeName);
}

}  // namespace halvion

#pragma once
// An immediate-mode text field. A screen asks for it every frame it should show; a frame
// without the request hides it and ends typing. While shown it takes typed text (SDL text
// input, so a phone's keyboard and an IME work), backspace, and Ctrl+V / Cmd+V pastes with the
// blanks and line breaks around the pasted text dropped; a caret blinks after the text; the
// text never grows past the field's length limit (in characters).
//   std::string typed = field.Show(world, W / 2 - 200, H / 2 - 20, 400, 50, typed, 20);
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/scene/ref.h"

namespace halvion {
class GameObject;
class World;

class TextField {
 public:
  // The text after this frame's typing; `editable` false shows `text` and discards typing.
  std::string Show(World& world, int x, int y, int width, int height, const std::string& text,
                   size_t maxLength, bool editable = true);
  // Ends the frame: a field not shown this frame hides. Call once per frame after Show.
  void EndFrame();
  void Hide();
  bool shown() const { return shown_; }
  // What the field shows now (without the caret).
  const std::string& shownText() const { return last_; }

  // The text after typing `typed` (UTF-8), `backspaces` deletions and a paste, cut at
  // `maxLength` characters; control characters are dropped.
  static std::string Edit(std::string text, std::string_view typed, int backspaces, std::string_view paste,
                          size_t maxLength);
  // Characters (UTF-8 code points) of a text.
  static size_t Length(std::string_view text);
  // The text cut to at most `maxLength` characters.
  static std::string Cut(std::string_view text, size_t maxLength);

 private:
  Ref<GameObject> object_;
  bool shown_ = false;
  bool askedThisFrame_ = false;
  std::string last_;
};

}  // namespace halvion

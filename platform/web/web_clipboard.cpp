/*
 * Passes clipboard text between the game and the page's halvionClipboard object; without that
 * object, reads give an empty string and writes do nothing.
 */
#include "platform/web/web_clipboard.h"

#include <emscripten.h>

#include <cstdlib>

namespace halvion::WebClipboard {
namespace {
// clang-format off
EM_JS(char*, halvion_clipboard_text, (), {
  var text = Module["halvionClipboard"] ? Module["halvionClipboard"].read() : "";
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(void, halvion_clipboard_set, (const char* text), {
  if (Module["halvionClipboard"]) Module["halvionClipboard"].write(UTF8ToString(text));
});
// clang-format on
}  // namespace

std::string Text() {
  char* text = halvion_clipboard_text();
  std::string out = text ? text : "";
  // The script allocated the buffer with _malloc, so it is released here after the copy.
  std::free(text);
  return out;
}

void SetText(const std::string& text) { halvion_clipboard_set(text.c_str()); }

}  // namespace halvion::WebClipboard

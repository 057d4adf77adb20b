/*
 * Hands pictures and text to the page's halvionShare object, and does nothing when the page has
 * none.
 */
#include "platform/web/web_share.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace halvion::WebShare {
namespace {
// clang-format off
EM_JS(void, halvion_share_picture, (const unsigned char* bytes, int size, const char* subject, const char* body), {
  if (!Module["halvionShare"]) return;
  var png = HEAPU8.slice(bytes, bytes + size);
  Module["halvionShare"].picture(png, UTF8ToString(subject), UTF8ToString(body));
});
EM_JS(void, halvion_share_text, (const char* text), {
  if (Module["halvionShare"]) Module["halvionShare"].text(UTF8ToString(text));
});
// clang-format on
}  // namespace

void Picture(const std::filesystem::path& picture, const std::string& subject, const std::string& body) {
  std::ifstream in(picture, std::ios::binary);
  // A file that cannot be opened gives an empty vector, and the page then receives a picture of 0
  // bytes.
  std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The script slices out its own copy, so the vector may be freed on return.
  halvion_share_picture(png.data(), static_cast<int>(png.size()), subject.c_str(), body.c_str());
}

void Text(const std::string& text) { halvion_share_text(text.c_str()); }

}  // namespace halvion::WebShare

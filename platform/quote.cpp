#include "platform/quote.h"

namespace halvion {
namespace {
// True for the first byte of a UTF-8 sequence (or a plain ASCII byte).
bool StartsCharacter(unsigned char c) { return (c & 0xC0) != 0x80; }
}  // namespace

std::string QuoteInput(std::string_view text) {
  size_t shown = text.size();
  if (shown > kQuoteLimit) {
    shown = kQuoteLimit;
    // Never cut a character in two.
    while (shown > 0 && !StartsCharacter(static_cast<unsigned char>(text[shown]))) --shown;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (size_t i = 0; i < shown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace halvion

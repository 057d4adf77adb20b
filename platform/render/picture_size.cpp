/*
 * Works out a picture's size from the first bytes of its file, with the file's extension choosing
 * the parser. ReadPictureSize opens the file and hands the stream to PngSize, which reads fixed
 * offsets, or to SvgSize, which cuts the root start tag out of the text, picks attributes from it
 * and turns them into pixels. A step that fails returns nothing and leaves the reason in the
 * caller's error text.
 */
#include "platform/render/picture_size.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "platform/decimal.h"
#include "platform/quote.h"

namespace halvion {
namespace {
namespace fs = std::filesystem;

// Bytes of an SVG searched for the root element's start tag.
constexpr size_t kSvgHeadBytes = 64 * 1024;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::optional<PictureSize> PngSize(std::ifstream& in, std::string& error) {
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, the chunk type at 12,
  // the width at 16 and the height at 20.
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
      !std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
      std::string_view(reinterpret_cast<const char*>(head.data() + 12), 4) != "IHDR") {
    error = "not a PNG picture";
    return std::nullopt;
  }
  // PNG stores numbers high byte first: 00 00 01 40 gives 1 << 8 | 0x40 = 320. Widening to
  // uint32_t keeps the shift by 24 out of signed int.
  auto big = [&](size_t at) {
    return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 |
           head[at + 3];
  };
  return PictureSize{static_cast<double>(big(16)), static_cast<double>(big(20))};
}

// The value of attribute `name` in the start tag `tag`, or nothing.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    // Whitespace must come before the name, so a search for width passes over stroke-width, where
    // the character before the hit is '-'.
    bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t i = at + name.size();
    // Steps past this hit before any continue; otherwise the loop would find the same one forever.
    at = i;
    if (!startsWord) continue;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    // The closing quote must be the same character as the opening one, so the other kind may
    // appear inside the value.
    size_t end = tag.find(tag[i], i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(tag.substr(i + 1, end - i - 1));
  }
  return std::nullopt;
}

// A length in pixels at 96 per inch, as the SVG reader takes it; nothing for what it cannot tell.
std::optional<double> Length(const std::string& text) {
  std::string_view s(text);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  double v = 0;
  size_t read = ReadDecimal(s, v);
  // Written as !(v >= 0) so that a NaN is refused too, which v < 0 would let through.
  if (read == 0 || !(v >= 0)) return std::nullopt;
  std::string unit = Lower(std::string(s.substr(read)));
  if (unit.empty() || unit == "px") return v;
  // There are 72 points to the inch, so 12pt comes to 16 pixels.
  if (unit == "pt") return v * 96 / 72;
  if (unit == "pc") return v * 16;
  if (unit == "in") return v * 96;
  if (unit == "cm") return v * 96 / 2.54;
  if (unit == "mm") return v * 96 / 25.4;
  return std::nullopt;  // %, em, ex: relative to what the reader makes up
}

std::optional<PictureSize> SvgSize(std::ifstream& in, std::string& error) {
  std::string head(kSvgHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer leaves zero bytes behind; cutting to what was read keeps them
  // out of the search.
  head.resize(static_cast<size_t>(in.gcount()));
  size_t start = head.find("<svg");
  // When "<svg" is missing, end takes npos from start, so the one test below covers both failures.
  size_t end = start == std::string::npos ? start : head.find('>', start);
  if (end == std::string::npos) {
    error = "no <svg> element in its first " + std::to_string(kSvgHeadBytes / 1024) + " KB";
    return std::nullopt;
  }
  // Skipping the 4 characters of "<svg" keeps the whitespace after it, which Attribute needs
  // before the first name. The view points into head, so head must not change while tag is in use.
  std::string_view tag(head.data() + start + 4, end - start - 4);
  PictureSize size;
  std::optional<std::string> w = Attribute(tag, "width"), h = Attribute(tag, "height");
  std::optional<std::string> box = Attribute(tag, "viewBox");
  if (box) {
    double v[4] = {0, 0, 0, 0};
    std::string_view rest(*box);
    for (double& x : v) {
      while (!rest.empty() && (std::isspace(static_cast<unsigned char>(rest.front())) || rest.front() == ','))
        rest.remove_prefix(1);
      size_t read = ReadDecimal(rest, x);
      if (read == 0) {
        error = "viewBox " + QuoteInput(*box) + " is not four numbers";
        return std::nullopt;
      }
      rest.remove_prefix(read);
    }
    // The first two numbers are the box's origin and do not affect the size: "0, 0, 640 480" gives
    // 640 x 480.
    size = {v[2], v[3]};
  }
  // Each side given explicitly replaces the box's side on its own: a viewBox of 0 0 24 24 with
  // width="48" gives 48 x 24, as the proportions are not carried over.
  for (auto [attribute, out] : {std::pair{&w, &size.width}, std::pair{&h, &size.height}}) {
    if (!*attribute) continue;
    std::optional<double> px = Length(**attribute);
    if (!px) {
      error = (out == &size.width ? "width " : "height ") + QuoteInput(**attribute) +
              " is not a length in px, pt, pc, in, cm or mm";
      return std::nullopt;
    }
    *out = *px;
  }
  if ((!w && !box) || (!h && !box)) {
    error = "an SVG picture must give its size (width and height, or a viewBox)";
    return std::nullopt;
  }
  return size;
}
}  // namespace

std::optional<PictureSize> ReadPictureSize(const fs::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::string ext = Lower(file.extension().string());
  if (ext == ".png") return PngSize(in, error);
  if (ext == ".svg") return SvgSize(in, error);
  error = "pictures are PNG or SVG files, not " + QuoteInput(file.extension().string());
  return std::nullopt;
}

}  // namespace halvion

#pragma once
// The size a picture file will decode to, read from its header before anything is decoded,
// so a picture too large to hold is refused instead of eating memory:
//   PNG  the IHDR chunk's width and height
//   SVG  the root element's width and height (px, pt, pc, in, cm, mm or no unit), else its
//        viewBox; an SVG that gives neither is refused, as its size would depend on its shapes
#include <filesystem>
#include <optional>
#include <string>

namespace halvion {

struct PictureSize {
  double width = 0;
  double height = 0;
};

// The size, or nothing with the reason in `error`.
std::optional<PictureSize> ReadPictureSize(const std::filesystem::path& file, std::string& error);

}  // namespace halvion

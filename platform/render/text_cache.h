#pragma once
// Rendered lines of text, kept while they are drawn. A line is rasterised once in white
// at its pixel size; its colour (and fades) come from the vertex colour when it is drawn,
// so a colour tween does not rasterise the line again. Lines unused for a while are dropped.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/texture.h"

namespace halvion {

class TextCache {
 public:
  // The line (UTF-8, no line breaks) at that font pixel size; null for an empty line or
  // when no font opens.
  std::shared_ptr<Texture> Line(std::string_view text, int pixelSize);
  // Call once per drawn frame.
  void EndFrame();
  size_t size() const { return lines_.size(); }
  void Clear() { lines_.clear(); }

 private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<std::string, Entry> lines_;
  uint64_t frame_ = 0;
};

}  // namespace halvion

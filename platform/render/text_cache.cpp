/*
 * Looks lines up by size and text, rasterises on a miss and stamps entries with the frame count
 * that EndFrame advances and ages them by.
 */
#include "platform/render/text_cache.h"

#include "platform/log.h"
#include "platform/render/fonts.h"

namespace halvion {
namespace {
// A line not drawn for this many frames is dropped.
constexpr uint64_t kUnusedFrames = 60;
}  // namespace

std::shared_ptr<Texture> TextCache::Line(std::string_view text, int pixelSize) {
  if (text.empty()) return nullptr;
  std::string key = std::to_string(pixelSize);
  // Without the separator, size 1 with "23" and size 12 with "3" would share a key.
  key += '\x1f';
  key += text;
  auto it = lines_.find(key);
  if (it != lines_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  TTF_Font* font = Fonts::Get(pixelSize);
  if (!font) return nullptr;
  std::string line(text);
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) {
    Log::Warning("render: cannot draw text \"" + line + "\": " + TTF_GetError());
    lines_[key] = Entry{nullptr, frame_};  // not retried every frame
    return nullptr;
  }
  // FromSurface takes ownership of the surface, even when it fails.
  auto texture = Texture::FromSurface(s, line);
  lines_[key] = Entry{texture, frame_};
  return texture;
}

void TextCache::EndFrame() {
  ++frame_;
  if (frame_ % 30 != 0) return;
  for (auto it = lines_.begin(); it != lines_.end();) {
    // A line last used at frame 30 survives the sweep at 90 (60 is not above 60) and goes at 120.
    if (frame_ - it->second.lastUsed > kUnusedFrames)
      it = lines_.erase(it);
    else
      ++it;
  }
}

}  // namespace halvion

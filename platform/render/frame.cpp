#include "platform/render/frame.h"

#include <algorithm>
#include <string>

#include "platform/log.h"
#include "platform/render/unfilled_surface.h"

namespace halvion {
namespace {
// An upload not drawn for this many frames is dropped (it comes back on next use).
constexpr uint64_t kUnusedFrames = 120;
}  // namespace

Frame::Frame(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

Frame::~Frame() { Release(); }

void Frame::Create() const {
  // Filled with opaque black below, so SDL's clearing to zero first would be wasted.
  surface_ = CreateUnfilledSurface(width_, height_);
  if (!surface_) {
    // Without a surface nothing can be drawn; this only happens when memory runs out.
    Log::Error(std::string("render: cannot create the frame: ") + SDL_GetError());
    std::abort();
  }
  SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, 0, 0, 0, 255));
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("render: cannot create the software renderer: ") + SDL_GetError());
    std::abort();
  }
}

void Frame::Release() {
  uploads_.clear();
  // Destroying the renderer frees its textures.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

void Frame::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // Made again at the new size when next asked for.
  Release();
}

SDL_Texture* Frame::TextureFor(const std::shared_ptr<Texture>& texture) {
  if (!texture) return nullptr;
  auto it = uploads_.find(texture->id());
  if (it != uploads_.end()) {
    Upload& u = it->second;
    if (u.version != texture->version()) {
      SDL_Surface* s = texture->surface();
      SDL_UpdateTexture(u.sdl, nullptr, s->pixels, s->pitch);
      u.version = texture->version();
    }
    u.lastUsed = frameNumber_;
    return u.sdl;
  }
  SDL_Surface* s = texture->surface();
  SDL_Texture* sdl =
      SDL_CreateTexture(Frame::sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
  if (sdl) SDL_UpdateTexture(sdl, nullptr, s->pixels, s->pitch);
  if (!sdl) {
    Log::Warning("render: cannot upload picture \"" + texture->name() + "\": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  uploads_[texture->id()] = Upload{texture, sdl, texture->version(), frameNumber_};
  return sdl;
}

void Frame::EndFrame() {
  ++frameNumber_;
  if (frameNumber_ % 30 != 0) return;
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.texture.expired() || frameNumber_ - it->second.lastUsed > kUnusedFrames) {
      SDL_DestroyTexture(it->second.sdl);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

void Frame::Flush() {
  if (renderer_) SDL_RenderFlush(renderer_);  // nothing is queued on a frame not made yet
}

}  // namespace halvion

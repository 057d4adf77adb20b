#pragma once
// The offscreen frame every picture is drawn into: an RGBA32 surface with an SDL software
// renderer on it. Textures are uploaded to the renderer on first use and dropped when the
// texture is gone or has not been drawn for a while. The surface and its renderer are made
// when first asked for (black, as a fresh frame is): a run that never draws makes neither.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/texture.h"

namespace halvion {

class Frame {
 public:
  Frame(int width, int height);
  ~Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Surface* surface() const {
    Make();
    return surface_;
  }
  SDL_Renderer* sdl() const {
    Make();
    return renderer_;
  }
  // The surface has been made (something asked for it).
  bool made() const { return surface_ != nullptr; }

  // A new surface and renderer of the new size (uploads start over). Same size: nothing.
  void Resize(int width, int height);
  // The renderer's texture for `texture`, uploaded again when its pixels changed.
  // Null when the upload fails.
  SDL_Texture* TextureFor(const std::shared_ptr<Texture>& texture);
  // Call once per drawn frame: forgets uploads of textures that are gone or unused.
  void EndFrame();
  // Makes every queued drawing command reach the surface (before reading pixels).
  void Flush();
  size_t uploadedTextures() const { return uploads_.size(); }
  uint64_t frameNumber() const { return frameNumber_; }

 private:
  struct Upload {
    std::weak_ptr<Texture> texture;
    SDL_Texture* sdl = nullptr;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
  };
  void Make() const {
    if (!surface_) Create();
  }
  void Create() const;
  void Release();

  int width_ = 1, height_ = 1;
  mutable SDL_Surface* surface_ = nullptr;
  mutable SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<uint64_t, Upload> uploads_;
  uint64_t frameNumber_ = 0;
};

}  // namespace halvion

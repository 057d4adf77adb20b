#pragma once
// A picture in memory: RGBA32 pixels shared by sprites, materials and effect passes.
// Frames upload a texture on first use and again after MarkChanged().
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace halvion {

class Texture {
 public:
  // Takes the surface (any format; it is converted to RGBA32 and freed). Null stays null.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
  // A blank (transparent) picture of the given size.
  static std::shared_ptr<Texture> Create(int width, int height, std::string name);
  // PNG or SVG through SDL2_image; null and a log line naming the file when unreadable.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // RGBA32 (byte order R, G, B, A), never locked; write pixels, then call MarkChanged().
  SDL_Surface* surface() const { return surface_; }
  const std::string& name() const { return name_; }
  // Unique for the life of the program (frames key their uploads by it).
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }
  void MarkChanged() { ++version_; }

 private:
  Texture(SDL_Surface* surface, std::string name);
  SDL_Surface* surface_;
  std::string name_;
  uint64_t id_;
  uint32_t version_ = 0;
};

}  // namespace halvion

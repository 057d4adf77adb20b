#pragma once
// A picture in memory: RGBA32 pixels shared by sprites, materials and effect passes.
// Frames upload a texture on first use and again after MarkChanged().
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/mapped_file.h"
#include "platform/render/opaque_outline.h"

namespace halvion {

// The largest picture the game decodes: a side in pixels, all its pixels (4 bytes each in
// memory), and the file's size on disk.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr int64_t kMaxPicturePixels = 16 * 1024 * 1024;
inline constexpr uintmax_t kMaxPictureFileBytes = 32u << 20;

class Texture {
 public:
  // Takes the surface (any format; it is converted to RGBA32 and freed). Null stays null.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
  // A blank (transparent) picture of the given size.
  static std::shared_ptr<Texture> Create(int width, int height, std::string name);
  // PNG or SVG through SDL2_image; null and a log line naming the file when unreadable.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
  // The same without the log line: null with the reason in `error`. Only regular files within
  // the limits below are decoded; the size is read from the file's header first.
  static std::shared_ptr<Texture> Decode(const std::filesystem::path& file, std::string& error);
  // The same checks, but the pixels are decoded when first asked for (a sheet read by a headless
  // run is never drawn). Only for a picture whose header gives its size in whole pixels; any
  // other is decoded now. A picture that then fails to decode, or decodes to another size, is
  // logged and stays blank.
  static std::shared_ptr<Texture> DecodeWhenDrawn(const std::filesystem::path& file, std::string& error);
  // Load's checks and log line, with the pixels decoded when first asked for.
  static std::shared_ptr<Texture> LoadWhenDrawn(const std::filesystem::path& file);

  // The PNG rasterised from SVG picture `svg` at build time (beside it, as the page and an
  // install have it, or in the build tree's copy of the content folder), when it exists and is
  // no older than the SVG; empty otherwise. Decoding an SVG reads this copy instead.
  static std::filesystem::path RasterisedCopy(const std::filesystem::path& svg);
  // The same for the plain pixel file made beside that PNG (platform/render/pixel_file.h), read
  // before the PNG natively: it needs no decoding.
  static std::filesystem::path RasterisedPixels(const std::filesystem::path& svg);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA32 (byte order R, G, B, A), never locked; write pixels, then call MarkChanged().
  SDL_Surface* surface() const {
    if (!surface_) DecodeNow();
    return surface_;
  }
  // Whether the pixels are in memory yet.
  bool decoded() const { return surface_ != nullptr; }
  const std::string& name() const { return name_; }
  // Unique for the life of the program (frames key their uploads by it).
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }
  void MarkChanged() { ++version_; }
  // Where `region` has texels that show, worked out once per region and version.
  OpaqueOutline OutlineOf(const SDL_Rect& region) const;

 private:
  Texture(SDL_Surface* surface, std::string name);
  void DecodeNow() const;
  mutable SDL_Surface* surface_;
  // The mapped pixel file surface_'s pixels lie in, when they are not its own (freed after it).
  mutable std::shared_ptr<MappedFile> pixelsFile_;
  int width_ = 0, height_ = 0;
  std::filesystem::path file_;  // the picture still to decode
  std::string name_;
  uint64_t id_;
  uint32_t version_ = 0;
  struct RegionOutline {
    SDL_Rect region;
    OpaqueOutline outline;
  };
  mutable std::vector<RegionOutline> outlines_;
  mutable uint32_t outlinesVersion_ = 0;
};

}  // namespace halvion

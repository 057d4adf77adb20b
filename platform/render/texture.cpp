#include "platform/render/texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string_view>

#include "platform/file_limits.h"
#include "platform/log.h"
#include "platform/render/image_library.h"
#include "platform/render/picture_size.h"
#include "platform/render/pixel_file.h"

namespace halvion {
namespace {
std::atomic<uint64_t> nextTextureId{1};

// SDL2_image, opened and started the first time a picture is decoded; null with the reason in
// `error` when it cannot be opened.
const ImageLibrary* ImageLoaders(std::string& error) {
  const ImageLibrary* image = ImageLibrary::Get(error);
  static bool started = false;
  if (!image || started) return image;
  started = true;
  // SVG needs no flag: SDL2_image always reads it.
  if ((image->Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    Log::Warning(std::string("render: PNG support missing: ") + IMG_GetError());
  return image;
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface),
      width_(surface ? surface->w : 0),
      height_(surface ? surface->h : 0),
      name_(std::move(name)),
      id_(nextTextureId++) {}

Texture::~Texture() {
  SDL_FreeSurface(surface_);
  pixelsFile_.reset();  // after the surface that points into it
}

OpaqueOutline Texture::OutlineOf(const SDL_Rect& region) const {
  // A sheet holds a few dozen regions; a picture drawn in ever new pieces starts afresh.
  constexpr size_t kMostRegions = 512;
  if (outlinesVersion_ != version_ || outlines_.size() >= kMostRegions) {
    outlines_.clear();
    outlinesVersion_ = version_;
  }
  for (const RegionOutline& known : outlines_)
    if (known.region.x == region.x && known.region.y == region.y && known.region.w == region.w &&
        known.region.h == region.h)
      return known.outline;
  outlines_.push_back(RegionOutline{region, OpaqueOutline::Of(surface(), region)});
  return outlines_.back().outline;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  if (!surface) return nullptr;
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
      Log::Warning("render: cannot convert picture \"" + name + "\": " + SDL_GetError());
      return nullptr;
    }
  }
  SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
  return std::shared_ptr<Texture>(new Texture(rgba, std::move(name)));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  return FromSurface(s, std::move(name));
}

namespace {
bool TooLarge(double w, double h) {
  return !(w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= static_cast<double>(kMaxPicturePixels));
}
std::string SizeText(double w, double h) {
  return std::to_string(static_cast<int64_t>(std::ceil(w))) + " x " +
         std::to_string(static_cast<int64_t>(std::ceil(h)));
}

// The file's kind, size on disk and header size checked; the header size when they pass.
std::optional<PictureSize> CheckPicture(const std::filesystem::path& file, std::string& error) {
  if (!CheckPlainFile(file, kMaxPictureFileBytes, error)) return std::nullopt;
  std::optional<PictureSize> size = ReadPictureSize(file, error);
  if (!size) return std::nullopt;
  if (TooLarge(size->width, size->height)) {
    error = "the picture is " + SizeText(size->width, size->height) + " pixels, above the limit of " +
            std::to_string(kMaxPictureSide) + " a side and " + std::to_string(kMaxPicturePixels) + " in all";
    return std::nullopt;
  }
  return size;
}
}  // namespace

std::shared_ptr<Texture> Texture::DecodeWhenDrawn(const std::filesystem::path& file, std::string& error) {
  std::optional<PictureSize> size = CheckPicture(file, error);
  if (!size) return nullptr;
  int w = static_cast<int>(size->width), h = static_cast<int>(size->height);
  if (w <= 0 || h <= 0 || w != size->width || h != size->height) return Decode(file, error);
  auto texture = std::shared_ptr<Texture>(new Texture(nullptr, file.stem().string()));
  texture->width_ = w;
  texture->height_ = h;
  texture->file_ = file;
  return texture;
}

void Texture::DecodeNow() const {
  std::string error;
  std::shared_ptr<Texture> decoded = Decode(file_, error);
  if (decoded && (decoded->width_ != width_ || decoded->height_ != height_)) {
    error = "decodes to " + SizeText(decoded->width_, decoded->height_) + " pixels, not the " +
            SizeText(width_, height_) + " its header gives";
    decoded.reset();
  }
  if (decoded) {
    std::swap(surface_, decoded->surface_);
    std::swap(pixelsFile_, decoded->pixelsFile_);
  } else {
    Log::Warning("render: picture " + file_.string() + ": " + error + "; drawn blank");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
      Log::Error(std::string("render: out of memory for a blank picture: ") + SDL_GetError());
      std::abort();  // nothing sensible to draw from
    }
    SDL_FillRect(surface_, nullptr, 0);
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
  }
}

namespace {
namespace fs = std::filesystem;

// A copy counts when it is a plain file no older than the picture it was made from.
bool FreshCopy(const fs::path& copy, const fs::path& picture) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(copy, ec))) return false;
  const auto copyTime = fs::last_write_time(copy, ec);
  if (ec) return false;
  const auto pictureTime = fs::last_write_time(picture, ec);
  return !ec && copyTime >= pictureTime;
}

// A plain picture of exactly `size`, or null.
SDL_Surface* DecodeCopy(const fs::path& copy, const PictureSize& size) {
  std::string why;
  if (!CheckPlainFile(copy, kMaxPictureFileBytes, why)) return nullptr;
  const ImageLibrary* image = ImageLoaders(why);
  SDL_Surface* s = image ? image->Load(copy.string().c_str()) : nullptr;
  if (s && (s->w != size.width || s->h != size.height)) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  return s;
}
}  // namespace

namespace {
// The build-time copy of SVG `svg` named by `suffix` (beside it, or in the build tree's mirror of
// the content folder) while fresh; empty otherwise.
fs::path FreshBuiltCopy(const fs::path& svg, std::string_view suffix) {
  if (svg.extension() != ".svg") return {};
  fs::path beside = svg;
  beside += suffix;
  if (FreshCopy(beside, svg)) return beside;
  // The build tree keeps its copies apart, mirroring the content folder.
  const fs::path content = fs::path(HALVION_CONTENT_DIR).lexically_normal();
  const fs::path relative = svg.lexically_normal().lexically_relative(content);
  if (std::string_view(HALVION_PRERENDERED_DIR).empty() || relative.empty() || *relative.begin() == "..")
    return {};
  fs::path built = fs::path(HALVION_PRERENDERED_DIR) / relative;
  built += suffix;
  if (FreshCopy(built, svg)) return built;
  return {};
}

// The pixels of an SVG from its build-time copies, the plain pixel file first (mapped, not read:
// `mapped` then holds the memory the pixels lie in); null when neither is sound.
SDL_Surface* DecodeCopies(const fs::path& svg, const PictureSize& size, std::shared_ptr<MappedFile>& mapped) {
  const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
  if (w == size.width && h == size.height) {
    if (fs::path pixels = Texture::RasterisedPixels(svg); !pixels.empty()) {
      std::string why;
      MappedPixels m = MapPixelFile(pixels, w, h, why);
      if (m.surface) {
        mapped = std::move(m.file);
        return m.surface;
      }
    }
  }
  if (fs::path copy = Texture::RasterisedCopy(svg); !copy.empty()) return DecodeCopy(copy, size);
  return nullptr;
}
}  // namespace

std::filesystem::path Texture::RasterisedCopy(const std::filesystem::path& svg) {
  return FreshBuiltCopy(svg, ".png");
}

std::filesystem::path Texture::RasterisedPixels(const std::filesystem::path& svg) {
  return FreshBuiltCopy(svg, ".pix");
}

std::shared_ptr<Texture> Texture::Decode(const std::filesystem::path& file, std::string& error) {
  std::optional<PictureSize> size = CheckPicture(file, error);
  if (!size) return nullptr;
  auto tooLarge = TooLarge;
  auto sizeText = SizeText;
  // An SVG rasterised at build time is read from its copies (the same pixels, far faster);
  // a copy that fails to read or has another size is passed over.
  SDL_Surface* s = nullptr;
  std::shared_ptr<MappedFile> mapped;
  if (file.extension() == ".svg") s = DecodeCopies(file, *size, mapped);
  if (!s) {
    const ImageLibrary* image = ImageLoaders(error);
    if (!image) {
      error = "cannot be decoded: " + error;
      return nullptr;
    }
    s = image->Load(file.string().c_str());
  }
  if (!s) {
    error = std::string("cannot be decoded: ") + IMG_GetError();
    return nullptr;
  }
  if (s->w <= 0 || s->h <= 0 || tooLarge(s->w, s->h)) {
    error = "decodes to " + sizeText(s->w, s->h) + " pixels";
    SDL_FreeSurface(s);
    return nullptr;
  }
  // A mapped surface is RGBA32 already, so it is kept as it is, pointing into `mapped`.
  std::shared_ptr<Texture> texture = FromSurface(s, file.stem().string());
  if (!texture) error = "cannot be converted to RGBA";
  if (texture) texture->pixelsFile_ = std::move(mapped);
  return texture;
}

namespace {
// A broken picture is reported once, however many sheets or materials name it.
void ReportBroken(const std::filesystem::path& file, const std::string& error) {
  static std::set<std::string> reported;
  if (reported.insert(file.string()).second)
    Log::Warning("render: picture " + file.string() + ": " + error + "; skipped");
}
}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
  std::string error;
  std::shared_ptr<Texture> texture = Decode(file, error);
  if (!texture) ReportBroken(file, error);
  return texture;
}

std::shared_ptr<Texture> Texture::LoadWhenDrawn(const std::filesystem::path& file) {
  std::string error;
  std::shared_ptr<Texture> texture = DecodeWhenDrawn(file, error);
  if (!texture) ReportBroken(file, error);
  return texture;
}

}  // namespace halvion

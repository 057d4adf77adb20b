#include "platform/render/texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>

#include "platform/log.h"

namespace halvion {
namespace {
std::atomic<uint64_t> nextTextureId{1};

void EnsureImageLoaders() {
  static bool done = false;
  if (done) return;
  done = true;
  // SVG needs no flag: SDL2_image always reads it.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    Log::Warning(std::string("render: PNG support missing: ") + IMG_GetError());
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), name_(std::move(name)), id_(nextTextureId++) {}

Texture::~Texture() { SDL_FreeSurface(surface_); }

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

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
  EnsureImageLoaders();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Warning("render: no picture file " + file.string());
    return nullptr;
  }
  SDL_Surface* s = IMG_Load(file.string().c_str());
  if (!s) {
    Log::Warning("render: cannot read picture " + file.string() + ": " + IMG_GetError());
    return nullptr;
  }
  return FromSurface(s, file.stem().string());
}

}  // namespace halvion

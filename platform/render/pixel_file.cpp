#include "platform/render/pixel_file.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/file_limits.h"
#include "platform/render/texture.h"

namespace halvion {
namespace {
struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

void PutU32(unsigned char* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint32_t GetU32(const unsigned char* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}
}  // namespace

bool WritePixelFile(const std::filesystem::path& file, const SDL_Surface* rgba, std::string& error) {
  if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32 || rgba->w <= 0 || rgba->h <= 0) {
    error = "not an RGBA picture";
    return false;
  }
  unsigned char header[kPixelFileHeaderBytes];
  std::memcpy(header, kPixelFileMagic, sizeof kPixelFileMagic);
  PutU32(header + 8, static_cast<uint32_t>(rgba->w));
  PutU32(header + 12, static_cast<uint32_t>(rgba->h));
  std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  bytes.reserve(bytes.size() + row * static_cast<size_t>(rgba->h));
  for (int y = 0; y < rgba->h; ++y)
    bytes.append(static_cast<const char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch, row);
  return WriteWholeFile(file, bytes, error);
}

SDL_Surface* ReadPixelFile(const std::filesystem::path& file, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<int64_t>(width) * height > kMaxPicturePixels) {
    error = "no picture of that size";
    return nullptr;
  }
  const uintmax_t pixelBytes = static_cast<uintmax_t>(width) * static_cast<uintmax_t>(height) * 4;
  if (!CheckPlainFile(file, kPixelFileHeaderBytes + pixelBytes, error)) return nullptr;
  std::error_code ec;
  if (std::filesystem::file_size(file, ec) != kPixelFileHeaderBytes + pixelBytes || ec) {
    error = "not " + std::to_string(kPixelFileHeaderBytes + pixelBytes) + " bytes, as " +
            std::to_string(width) + " x " + std::to_string(height) + " pixels take";
    return nullptr;
  }
  File f(std::fopen(file.string().c_str(), "rb"));
  unsigned char header[kPixelFileHeaderBytes];
  if (!f || std::fread(header, 1, sizeof header, f.get()) != sizeof header) {
    error = "cannot be read";
    return nullptr;
  }
  if (std::memcmp(header, kPixelFileMagic, sizeof kPixelFileMagic) != 0 ||
      GetU32(header + 8) != static_cast<uint32_t>(width) ||
      GetU32(header + 12) != static_cast<uint32_t>(height)) {
    error = "not a pixel file of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = std::string("out of memory: ") + SDL_GetError();
    return nullptr;
  }
  const size_t row = static_cast<size_t>(width) * 4;
  bool whole = true;
  if (static_cast<size_t>(s->pitch) == row) {
    whole = std::fread(s->pixels, 1, row * static_cast<size_t>(height), f.get()) ==
            row * static_cast<size_t>(height);
  } else {
    for (int y = 0; y < height && whole; ++y)
      whole = std::fread(static_cast<char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch, 1, row,
                         f.get()) == row;
  }
  if (!whole) {
    SDL_FreeSurface(s);
    error = "cannot be read";
    return nullptr;
  }
  return s;
}

}  // namespace halvion

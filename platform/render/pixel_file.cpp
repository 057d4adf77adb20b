/*
 * Saves and loads raw RGBA pixels behind a 16-byte header, for callers that know the picture's
 * size beforehand. Both readers check the size limits and the exact file length through
 * LengthFits, then compare the header through HeaderSays, and only then make a surface.
 * ReadPixelFile copies the pixels into a surface of its own, while MapPixelFile wraps a surface
 * around the mapped bytes and returns the mapping with it. FileBytes is the one length formula
 * behind the checks, the mapping and the message.
 */
#include "platform/render/pixel_file.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/file_limits.h"
#include "platform/render/texture.h"
#include "platform/render/unfilled_surface.h"

namespace halvion {
namespace {
// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen does not reach
// fclose.
struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// Low byte first whatever the machine's own order: 640, which is 0x280, is stored as 80 02 00 00.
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
  // Steps by pitch but copies only w * 4 bytes, so padding at the end of a surface's rows stays
  // out of the file.
  for (int y = 0; y < rgba->h; ++y)
    bytes.append(static_cast<const char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch, row);
  // The suffix is added to the whole name, which keeps the new file in the target's directory,
  // where a rename replaces the old one without copying.
  std::filesystem::path fresh = file;
  fresh += ".new";
  if (!WriteWholeFile(fresh, bytes, error)) return false;
  std::error_code ec;
  std::filesystem::rename(fresh, file, ec);
  if (ec) {
    // The message is taken before the cleanup, because remove overwrites ec.
    error = ec.message();
    std::filesystem::remove(fresh, ec);
    return false;
  }
  return true;
}

namespace {
bool SizeAllowed(int width, int height, std::string& error) {
  // The product is taken in 64 bits, as two sides that each pass could still overflow an int when
  // multiplied.
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<int64_t>(width) * height > kMaxPicturePixels) {
    error = "no picture of that size";
    return false;
  }
  return true;
}

// For 2 x 3 pixels this is 16 + 2 * 3 * 4 = 40. Both sides must already be positive, since a
// negative one would turn into a huge unsigned number.
uintmax_t FileBytes(int width, int height) {
  return kPixelFileHeaderBytes + static_cast<uintmax_t>(width) * static_cast<uintmax_t>(height) * 4;
}

std::string WrongLength(int width, int height) {
  return "not " + std::to_string(FileBytes(width, height)) + " bytes, as " + std::to_string(width) + " x " +
         std::to_string(height) + " pixels take";
}

// The file is plain and exactly as long as a header and the pixels.
bool LengthFits(const std::filesystem::path& file, int width, int height, std::string& error) {
  if (!SizeAllowed(width, height, error)) return false;
  const uintmax_t fileBytes = FileBytes(width, height);
  if (!CheckPlainFile(file, fileBytes, error)) return false;
  std::error_code ec;
  // A failed file_size returns the largest uintmax_t and sets ec, so it is refused as a wrong
  // length.
  if (std::filesystem::file_size(file, ec) != fileBytes || ec) {
    error = WrongLength(width, height);
    return false;
  }
  return true;
}

// The caller must have at least 16 bytes at `header`: the magic fills the first 8, then come the
// width at 8 and the height at 12.
bool HeaderSays(const unsigned char* header, int width, int height, std::string& error) {
  if (std::memcmp(header, kPixelFileMagic, sizeof kPixelFileMagic) != 0 ||
      GetU32(header + 8) != static_cast<uint32_t>(width) ||
      GetU32(header + 12) != static_cast<uint32_t>(height)) {
    error = "not a pixel file of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return false;
  }
  return true;
}
}  // namespace

SDL_Surface* ReadPixelFile(const std::filesystem::path& file, int width, int height, std::string& error) {
  if (!LengthFits(file, width, height, error)) return nullptr;
  File f(std::fopen(file.string().c_str(), "rb"));
  unsigned char header[kPixelFileHeaderBytes];
  if (!f || std::fread(header, 1, sizeof header, f.get()) != sizeof header) {
    error = "cannot be read";
    return nullptr;
  }
  if (!HeaderSays(header, width, height, error)) return nullptr;
  // The pixels start out undefined and the read below must fill all of them, so a short read frees
  // the surface instead of returning it.
  SDL_Surface* s = CreateUnfilledSurface(width, height);
  if (!s) {
    error = std::string("out of memory: ") + SDL_GetError();
    return nullptr;
  }
  // The rows lie one after another in the surface as in the file: one read.
  const size_t pixelBytes = static_cast<size_t>(width) * 4 * static_cast<size_t>(height);
  if (std::fread(s->pixels, 1, pixelBytes, f.get()) != pixelBytes) {
    SDL_FreeSurface(s);
    error = "cannot be read";
    return nullptr;
  }
  return s;
}

MappedPixels MapPixelFile(const std::filesystem::path& file, int width, int height, std::string& error) {
  if (!LengthFits(file, width, height, error)) return {};
  std::shared_ptr<MappedFile> mapped = MappedFile::Open(file, FileBytes(width, height), error);
  if (!mapped) return {};
  // Checked again on what was mapped: the file may have changed since it was measured.
  if (mapped->size() != FileBytes(width, height)) {
    error = WrongLength(width, height);
    return {};
  }
  auto* bytes = static_cast<unsigned char*>(mapped->data());
  if (!HeaderSays(bytes, width, height, error)) return {};
  // SDL keeps this pointer without copying the pixels. The early returns above happen before any
  // surface exists, so they can simply let the mapping go.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes + kPixelFileHeaderBytes, width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = std::string("out of memory: ") + SDL_GetError();
    return {};
  }
  return {s, std::move(mapped)};
}

}  // namespace halvion

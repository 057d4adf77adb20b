#pragma once
// A picture's RGBA32 pixels as they lie in memory, written at build time beside the PNG copy of a
// rasterised SVG: reading it is one plain read, where the PNG needs SDL2_image opened and the
// pixels inflated and unfiltered (most of the time to the first drawn title frame).
// Layout: the 8 bytes "HALVPIX1", width and height as 32-bit little-endian numbers, then the
// rows top to bottom, 4 bytes a pixel (R, G, B, A), no padding.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/mapped_file.h"

namespace halvion {

inline constexpr char kPixelFileMagic[8] = {'H', 'A', 'L', 'V', 'P', 'I', 'X', '1'};
inline constexpr size_t kPixelFileHeaderBytes = 16;

// Writes an RGBA32 surface (to a new file renamed over `file`, so a game that has the old one
// mapped keeps its pixels); false with the reason in `error`.
bool WritePixelFile(const std::filesystem::path& file, const SDL_Surface* rgba, std::string& error);
// An RGBA32 surface of exactly `width` x `height` from a plain file whose header says so and
// whose size is exactly header and pixels; null with the reason in `error` otherwise.
SDL_Surface* ReadPixelFile(const std::filesystem::path& file, int width, int height, std::string& error);

// The same checks, with the file mapped instead of read: the surface's pixels lie in `file`'s
// memory (the surface does not own them), so the surface must be freed before `file` goes.
struct MappedPixels {
  SDL_Surface* surface = nullptr;
  std::shared_ptr<MappedFile> file;
};
MappedPixels MapPixelFile(const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace halvion

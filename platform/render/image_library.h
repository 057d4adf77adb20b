#pragma once
// The few SDL2_image calls the game needs. Natively the library is opened the first time a
// picture is decoded or saved, not at start: it brings in the JPEG, TIFF and WebP libraries
// (and theirs), whose loading and symbol binding a run that draws nothing (headless self-play,
// tests, --help) would pay for nothing. The page links it in, as before.
#include <SDL.h>

#include <string>

namespace halvion {

struct ImageLibrary {
  int (*Init)(int flags);
  SDL_Surface* (*Load)(const char* file);
  int (*SavePNG)(SDL_Surface* surface, const char* file);

  // The library with every call bound, opened once for the run; null with the reason in
  // `error` when it cannot be opened or lacks a call.
  static const ImageLibrary* Get(std::string& error);
};

}  // namespace halvion

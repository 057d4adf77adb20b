// Build step: decodes one SVG picture exactly as the game does (SDL2_image, with the game's own
// sinf, cosf and atan2f linked in, then RGBA32) and writes the pixels as a PNG, so the game can
// load the copy instead of rasterising at start-up; natively also as a plain pixel file
// (platform/render/pixel_file.h), which the game reads without decoding.
// usage: halvion_rasterise IN.svg OUT.png [OUT.pix]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "platform/render/pixel_file.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s IN.svg OUT.png [OUT.pix]\n", argv[0]);
    return 2;
  }
  SDL_Surface* decoded = IMG_Load(argv[1]);
  if (!decoded) {
    // The game reads such a picture itself and says what is wrong with it; the build goes on.
    std::fprintf(stderr, "warning: %s: cannot be decoded (%s); no copy made\n", argv[1], IMG_GetError());
    std::remove(argv[2]);
    if (argc == 4) std::remove(argv[3]);
    return 0;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    std::fprintf(stderr, "%s: cannot be converted to RGBA: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  // Written beside the target first, so a failed run never leaves half a picture behind.
  const std::string partial = std::string(argv[2]) + ".part";
  const bool saved = IMG_SavePNG(rgba, partial.c_str()) == 0;
  std::string error;
  const bool pixelsSaved = argc != 4 || halvion::WritePixelFile(std::string(argv[3]) + ".part", rgba, error);
  SDL_FreeSurface(rgba);
  if (argc == 4 && (!pixelsSaved || std::rename((std::string(argv[3]) + ".part").c_str(), argv[3]) != 0)) {
    std::fprintf(stderr, "%s: cannot be written: %s\n", argv[3], error.c_str());
    std::remove((std::string(argv[3]) + ".part").c_str());
    std::remove(partial.c_str());
    return 1;
  }
  if (!saved || std::rename(partial.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "%s: cannot be written: %s\n", argv[2], IMG_GetError());
    std::remove(partial.c_str());
    return 1;
  }
  return 0;
}

// Build step: decodes one SVG picture exactly as the game does (SDL2_image, with the game's own
// sinf, cosf and atan2f linked in, then RGBA32) and writes the pixels as a PNG, so the game can
// load the copy instead of rasterising at start-up.
// usage: halvion_rasterise IN.svg OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN.svg OUT.png\n", argv[0]);
    return 2;
  }
  SDL_Surface* decoded = IMG_Load(argv[1]);
  if (!decoded) {
    // The game reads such a picture itself and says what is wrong with it; the build goes on.
    std::fprintf(stderr, "warning: %s: cannot be decoded (%s); no copy made\n", argv[1], IMG_GetError());
    std::remove(argv[2]);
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
  SDL_FreeSurface(rgba);
  if (!saved || std::rename(partial.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "%s: cannot be written: %s\n", argv[2], IMG_GetError());
    std::remove(partial.c_str());
    return 1;
  }
  return 0;
}

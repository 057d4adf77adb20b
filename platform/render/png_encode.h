#pragma once
// A picture as PNG bytes, for screenshots: RGBA, 8 bits a channel, compressed at zlib's
// quickest level (a frame is written in a few milliseconds; the pixels read back the same).
#include <SDL.h>

#include <string>

namespace halvion {

// `picture` in any format (converted to RGBA32 when it is not). False, with the reason in
// `error`, when it cannot be encoded.
bool EncodePng(SDL_Surface* picture, std::string& out, std::string& error);

}  // namespace halvion

#pragma once
// An opaque colour written straight into an RGBA32 frame (a camera's clear): four pixels a
// store where SSE2 is there, which the page's build gets through wasm SIMD.
#include <SDL.h>

#include <cstdint>

namespace halvion {

// Fills `rect`, cut to the frame, with the RGBA32 pixel `pixel`.
void FillSolid(SDL_Surface* frame, SDL_Rect rect, uint32_t pixel);

}  // namespace halvion

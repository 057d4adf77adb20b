#pragma once
// What the picture blit's row loops share: how a row's texels are found, and the row
// functions themselves (one frame row of pixels from box positions stepping linearly).
#include <cstddef>
#include <cstdint>

#include "platform/render/sprite_blit.h"

namespace halvion::sprite_span {

// Texel addresses by position: a row start per texture row and a byte offset per column,
// each counted from the box the picture shows (so a resized grid maps through them too).
struct Lookup {
  const uint8_t* const* rows;
  const int32_t* columns;
  // The same worked out: box cell i of an axis reads texel (i · step + step / 2) >> 16 on from
  // the texel at `corner`, box rows `pitch` texels apart.
  const uint32_t* corner;
  int32_t pitch;
  uint32_t stepU, stepV;
};

// `count` frame pixels from `d` on, the first at box position (u, v) in 16.16, each next one
// (du, dv) further.
using Function = void (*)(uint32_t* d, int count, const Lookup& at, int32_t u, int32_t v, int32_t du,
                          int32_t dv, BlitTint tint);

// The eight-pixel row for texels worked out from their box cells (AVX2), or null where the
// processor lacks it, the build leaves it out or it is switched off. It draws exactly what the
// four-pixel row draws.
Function WideWorkedOut(bool tinted, bool stepped);

// The eight-pixel row for an upright picture at one texel a pixel, left to right (its texels
// side by side in the texture), or null as above.
Function WideRight(bool tinted);

// Whether the eight-pixel rows may be used at all (on by default), so both can be compared.
void AllowWide(bool allow);

}  // namespace halvion::sprite_span

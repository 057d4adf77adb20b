#pragma once
// The masked fade: a full-screen cover that wipes in following the grey levels of a mask.
//
// Cutoff convention ("_Cutoff", −1..1): a pixel shows the cover where its mask grey level g
// (0 black .. 1 white) satisfies g ≥ (cutoff + 1) / 2, with a soft edge `softness` wide; the
// threshold is stretched by that edge so that cutoff 1 covers nothing (not even white) and
// cutoff −1 covers everything (even black). Covering runs the cutoff from 1 to −1: the white
// parts of the mask are covered first, the black parts last. Without a mask the cover fades
// in evenly with opacity (1 − cutoff) / 2.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace halvion::effects {

struct FadeSettings {
  float cutoff = 1;
  // Width of the soft edge in grey levels (0..1).
  float softness = 0.04f;
  // The cover where no cover picture is given.
  Color color = Color::black();
};

// The mask stretched to the area as grey levels, kept until the mask or the area changes.
struct FadeScratch {
  std::vector<uint8_t> grey;
  const SDL_Surface* mask = nullptr;
  uint64_t maskDigest = 0;
  int width = 0, height = 0;
  std::vector<int> coverColumns;
  // Forgets the stretched mask (it is rebuilt on the next pass).
  void Forget() { mask = nullptr, width = height = 0; }
};

// The cover's opacity (0..256) at each grey level 0..255 for a cutoff: what the pass applies.
void FadeCoverage(float cutoff, float softness, int (&coverage)[256]);

// `cover` (the "_MainTex" picture, stretched to the area; its alpha is respected) and `mask`
// (the "_MaskTex") may be null and may be of any pixel format.
void MaskedFade(SDL_Surface* frame, const SDL_Rect& area, const SDL_Surface* cover, const SDL_Surface* mask,
                const FadeSettings& settings, FadeScratch& scratch);

}  // namespace halvion::effects

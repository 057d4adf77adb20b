#pragma once
// Blur of the frame (the pause screen). A box blur run `iterations` times, which tends to a
// Gaussian; the downsampled form blurs a smaller copy and scales it back up, cheaper for
// large radii. Edges repeat their outermost pixels. Radius 0 or no iterations change nothing.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace halvion::effects {

// Working memory kept between frames so that a pass allocates only when the frame grows.
struct BlurScratch {
  std::vector<uint16_t> rowSums;     // horizontal window sums of the rows in the window
  std::vector<uint64_t> paddedRow;   // a row spread into lanes, edges repeated
  std::vector<uint64_t> paddedRow2;  // the row made beside it
  std::vector<uint32_t> columnSums;
  std::vector<uint16_t> narrowColumns;  // the same in 16 bits, for small boxes
  std::vector<uint8_t> small;           // the downsampled copy
  std::vector<int> mapIndex;            // upscaling: source index and weight per column / row
  std::vector<int> mapWeight;
  std::vector<uint16_t> blendedRow;
};

// Largest radius a pass accepts (larger values are clamped).
inline constexpr int kMaxBlurRadius = 100;
// Boxes up to this radius keep their column sums in 16 bits.
inline constexpr int kMaxSmallBoxRadius = 7;
// The rounded mean of a box's sum (at most 255 · (2·radius + 1)², radius 1..7), as the pass
// works it out: a multiply in place of the division.
uint8_t SmallBoxAverage(uint32_t sum, int radius);

// Blurs `area` of an RGBA32 surface with a box of (2·radius + 1)² pixels, `iterations` times.
void BoxBlur(SDL_Surface* frame, const SDL_Rect& area, int radius, int iterations, BlurScratch& scratch);

// The same over a copy shrunk by 2^downsample (1..4) in each direction; `radius` stays in
// frame pixels (divided by the shrink factor, at least 1). Downsample 0 is BoxBlur.
void DownsampledBlur(SDL_Surface* frame, const SDL_Rect& area, int downsample, int radius, int iterations,
                     BlurScratch& scratch);

// The box blur over a plain RGBA buffer (`pitch` bytes per row).
void BoxBlurPixels(uint8_t* pixels, int pitch, int width, int height, int radius, int iterations,
                   BlurScratch& scratch);

}  // namespace halvion::effects

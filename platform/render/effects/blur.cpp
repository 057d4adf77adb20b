#include "platform/render/effects/blur.h"

#include <algorithm>

#include "platform/render/effects/pixel_area.h"

namespace halvion::effects {
namespace {

// Horizontal window sums of every row into scratch.rowSums.
void SumRows(const uint8_t* pixels, int pitch, int width, int height, int radius, uint16_t* sums) {
  const int last = width - 1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* p = pixels + static_cast<ptrdiff_t>(y) * pitch;
    uint16_t* out = sums + static_cast<size_t>(y) * width * 4;
    uint32_t sum[4];
    for (int c = 0; c < 4; ++c) {
      uint32_t s = static_cast<uint32_t>(radius + 1) * p[c];
      for (int k = 1; k <= radius; ++k) s += p[std::min(k, last) * 4 + c];
      sum[c] = s;
    }
    for (int x = 0; x < width; ++x) {
      const uint8_t* enter = p + std::min(x + radius + 1, last) * 4;
      const uint8_t* leave = p + std::max(x - radius, 0) * 4;
      for (int c = 0; c < 4; ++c) {
        out[x * 4 + c] = static_cast<uint16_t>(sum[c]);
        sum[c] += enter[c];
        sum[c] -= leave[c];
      }
    }
  }
}

// Vertical window sums of the row sums, divided by the box area, back into the pixels.
void SumColumns(uint8_t* pixels, int pitch, int width, int height, int radius, const uint16_t* sums,
                uint32_t* columns) {
  const int last = height - 1;
  const size_t rowLength = static_cast<size_t>(width) * 4;
  const uint64_t area = static_cast<uint64_t>(2 * radius + 1) * (2 * radius + 1);
  // Multiplying by 2^32 / area and shifting divides with rounding, without a division per channel.
  const uint64_t reciprocal = ((uint64_t{1} << 32) + area / 2) / area;
  auto rowOf = [&](int y) { return sums + static_cast<size_t>(y) * rowLength; };

  for (size_t i = 0; i < rowLength; ++i) {
    uint32_t s = static_cast<uint32_t>(radius + 1) * rowOf(0)[i];
    for (int k = 1; k <= radius; ++k) s += rowOf(std::min(k, last))[i];
    columns[i] = s;
  }
  for (int y = 0; y < height; ++y) {
    uint8_t* p = pixels + static_cast<ptrdiff_t>(y) * pitch;
    const uint16_t* enter = rowOf(std::min(y + radius + 1, last));
    const uint16_t* leave = rowOf(std::max(y - radius, 0));
    for (size_t i = 0; i < rowLength; ++i) {
      p[i] = static_cast<uint8_t>((columns[i] * reciprocal + (uint64_t{1} << 31)) >> 32);
      columns[i] += enter[i];
      columns[i] -= leave[i];
    }
  }
}

// Box average of f × f blocks (clipped at the right and bottom edges) into `out`.
void Shrink(const uint8_t* pixels, int pitch, int width, int height, int factor, uint8_t* out, int outWidth,
            int outHeight) {
  for (int sy = 0; sy < outHeight; ++sy) {
    const int y0 = sy * factor, y1 = std::min(y0 + factor, height);
    for (int sx = 0; sx < outWidth; ++sx) {
      const int x0 = sx * factor, x1 = std::min(x0 + factor, width);
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int y = y0; y < y1; ++y) {
        const uint8_t* p = pixels + static_cast<ptrdiff_t>(y) * pitch + x0 * 4;
        for (int x = x0; x < x1; ++x, p += 4)
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
      }
      const uint32_t count = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
      uint8_t* o = out + (static_cast<size_t>(sy) * outWidth + sx) * 4;
      for (int c = 0; c < 4; ++c) o[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
    }
  }
}

// For each of `length` output positions: the lower source sample and its neighbour's weight
// (0..256), sampling at pixel centres of a source `factor` times smaller.
void MapPositions(int length, int factor, int sourceLength, int* index, int* weight) {
  for (int i = 0; i < length; ++i) {
    const int at = ((2 * i + 1) * 128) / factor - 128;  // source position × 256
    int low = at < 0 ? 0 : at / 256;
    int w = at < 0 ? 0 : at - low * 256;
    if (low >= sourceLength - 1) {
      low = sourceLength - 1;
      w = 0;
    }
    index[i] = low;
    weight[i] = w;
  }
}

// Bilinear scale of `small` back over the frame's pixels.
void Expand(const uint8_t* small, int smallWidth, int smallHeight, int factor, uint8_t* pixels, int pitch,
            int width, int height, BlurScratch& scratch) {
  scratch.mapIndex.resize(static_cast<size_t>(width + height));
  scratch.mapWeight.resize(static_cast<size_t>(width + height));
  int* colIndex = scratch.mapIndex.data();
  int* colWeight = scratch.mapWeight.data();
  int* rowIndex = colIndex + width;
  int* rowWeight = colWeight + width;
  MapPositions(width, factor, smallWidth, colIndex, colWeight);
  MapPositions(height, factor, smallHeight, rowIndex, rowWeight);
  const size_t smallRow = static_cast<size_t>(smallWidth) * 4;
  for (int y = 0; y < height; ++y) {
    const uint8_t* top = small + rowIndex[y] * smallRow;
    const uint8_t* bottom = top + (rowWeight[y] ? smallRow : 0);
    const uint32_t wy = static_cast<uint32_t>(rowWeight[y]);
    uint8_t* p = pixels + static_cast<ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width; ++x, p += 4) {
      const int i0 = colIndex[x] * 4;
      const int i1 = i0 + (colWeight[x] ? 4 : 0);
      const uint32_t wx = static_cast<uint32_t>(colWeight[x]);
      for (int c = 0; c < 4; ++c) {
        const uint32_t upper = top[i0 + c] * (256 - wx) + top[i1 + c] * wx;
        const uint32_t lower = bottom[i0 + c] * (256 - wx) + bottom[i1 + c] * wx;
        p[c] = static_cast<uint8_t>((upper * (256 - wy) + lower * wy + 32768) >> 16);
      }
    }
  }
}

}  // namespace

void BoxBlurPixels(uint8_t* pixels, int pitch, int width, int height, int radius, int iterations,
                   BlurScratch& scratch) {
  if (!pixels || radius <= 0 || iterations <= 0 || width <= 0 || height <= 0) return;
  radius = std::min(radius, kMaxBlurRadius);
  scratch.rowSums.resize(static_cast<size_t>(width) * height * 4);
  scratch.columnSums.resize(static_cast<size_t>(width) * 4);
  for (int i = 0; i < iterations; ++i) {
    SumRows(pixels, pitch, width, height, radius, scratch.rowSums.data());
    SumColumns(pixels, pitch, width, height, radius, scratch.rowSums.data(), scratch.columnSums.data());
  }
}

void BoxBlur(SDL_Surface* frame, const SDL_Rect& area, int radius, int iterations, BlurScratch& scratch) {
  if (radius <= 0 || iterations <= 0) return;
  PixelArea view(frame, area);
  if (!view.valid()) return;
  BoxBlurPixels(view.row(0), view.pitch(), view.width(), view.height(), radius, iterations, scratch);
}

void DownsampledBlur(SDL_Surface* frame, const SDL_Rect& area, int downsample, int radius, int iterations,
                     BlurScratch& scratch) {
  if (downsample <= 0) return BoxBlur(frame, area, radius, iterations, scratch);
  if (radius <= 0 || iterations <= 0) return;
  PixelArea view(frame, area);
  if (!view.valid()) return;
  const int factor = 1 << std::min(downsample, 4);
  const int w = view.width(), h = view.height();
  const int sw = (w + factor - 1) / factor, sh = (h + factor - 1) / factor;
  scratch.small.resize(static_cast<size_t>(sw) * sh * 4);
  Shrink(view.row(0), view.pitch(), w, h, factor, scratch.small.data(), sw, sh);
  const int smallRadius = std::max(1, (radius + factor / 2) / factor);
  BoxBlurPixels(scratch.small.data(), sw * 4, sw, sh, smallRadius, iterations, scratch);
  Expand(scratch.small.data(), sw, sh, factor, view.row(0), view.pitch(), w, h, scratch);
}

}  // namespace halvion::effects

/*
 * Blends a picture or a plain colour over an area of the frame, with the opacity of each pixel
 * looked up from a mask's grey level. The cutoff and softness become a 256-entry table once per
 * call, so the pixel loop does no float work. The stretched mask is kept in the caller's scratch
 * and made again when the mask's pointer, digest or the area's size changes. Without a mask one
 * opacity serves the whole area.
 */
#include "platform/render/effects/masked_fade.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/effects/pixel_area.h"

namespace halvion::effects {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An RGBA32 view of any surface: itself when it already is one, else a converted copy.
class Rgba32 {
 public:
  explicit Rgba32(const SDL_Surface* source) {
    if (!source) return;
    if (IsRgba32(source)) {
      // Borrowed, so converted_ stays empty and the source must outlive this object.
      surface_ = const_cast<SDL_Surface*>(source);
    } else {
      converted_.reset(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(source), SDL_PIXELFORMAT_RGBA32, 0));
      surface_ = converted_.get();
    }
  }
  SDL_Surface* get() const { return surface_; }

 private:
  OwnedSurface converted_;
  SDL_Surface* surface_ = nullptr;
};

// FNV-1a over the mask's pixel rows, to notice a mask that changed in place or a new mask
// at a freed one's address.
uint64_t Digest(const SDL_Surface* mask) {
  auto* s = const_cast<SDL_Surface*>(mask);
  const bool lock = SDL_MUSTLOCK(s);
  if (lock && SDL_LockSurface(s) != 0) return 0;
  uint64_t h = 1469598103934665603ull;
  // Padding between the row's pixels and the pitch is left out, so stray bytes there can't force a
  // new stretch.
  const int rowBytes = s->w * s->format->BytesPerPixel;
  for (int y = 0; y < s->h; ++y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int i = 0; i < rowBytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  if (lock) SDL_UnlockSurface(s);
  return h;
}

// The mask's grey levels, bilinearly stretched to width × height.
void StretchMask(const SDL_Surface* mask, int width, int height, std::vector<uint8_t>& grey) {
  // Zeroed first, so a mask that can't be converted or viewed counts as black.
  grey.assign(static_cast<size_t>(width) * height, 0);
  Rgba32 rgba(mask);
  if (!rgba.get()) return;
  PixelArea source(rgba.get());
  if (!source.valid()) return;
  const int mw = source.width(), mh = source.height();
  auto level = [&](int x, int y) {
    const uint8_t* p = source.row(y) + x * 4;
    // The weights add up to 256, so white stays 255.
    return (77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8;
  };
  // Source position (× 256) of a destination pixel centre along one axis.
  auto place = [](int i, int from, int to, int& low, int& weight) {
    // Stretching 2 samples to 4 gives positions -64, 64, 192 and 320: the first clamps to sample
    // 0, the second lies a quarter of the way to sample 1.
    const int at = static_cast<int>(((2 * i + 1) * 128LL * from) / to) - 128;
    low = at < 0 ? 0 : at / 256;
    weight = at < 0 ? 0 : at - low * 256;
    // The last sample gets weight 0, which keeps x1 and y1 from stepping past the mask's edge.
    if (low >= from - 1) low = from - 1, weight = 0;
  };
  for (int y = 0; y < height; ++y) {
    int y0, wy;
    place(y, mh, height, y0, wy);
    const int y1 = wy ? y0 + 1 : y0;
    for (int x = 0; x < width; ++x) {
      int x0, wx;
      place(x, mw, width, x0, wx);
      const int x1 = wx ? x0 + 1 : x0;
      const int upper = level(x0, y0) * (256 - wx) + level(x1, y0) * wx;
      const int lower = level(x0, y1) * (256 - wx) + level(x1, y1) * wx;
      grey[static_cast<size_t>(y) * width + x] =
          static_cast<uint8_t>((upper * (256 - wy) + lower * wy + 32768) >> 16);
    }
  }
}

inline uint8_t Blend(uint8_t scene, uint8_t cover, int opacity) {
  // Opacity runs 0..256, not 255, so 256 gives the cover exactly. Scene 200 under cover 100 at 64
  // becomes 175.
  return static_cast<uint8_t>(scene + (((cover - scene) * opacity) >> 8));
}

}  // namespace

void FadeCoverage(float cutoff, float softness, int (&coverage)[256]) {
  // The lower limit keeps the division by edge below from dividing by zero.
  const float edge = Mathf::Clamp(softness, 0.001f, 1.0f);
  // Cutoff 0 with softness 0.5 puts start at 0.25: grey 0 stays bare, grey 128 gets 129 and white
  // 256.
  const float threshold = (Mathf::Clamp(cutoff, -1, 1) + 1) * 0.5f;
  // The edge's lower end: −edge at cutoff −1 (black fully covered), 1 at cutoff 1 (white bare).
  const float start = -edge + threshold * (1 + edge);
  for (int g = 0; g < 256; ++g) {
    const float opacity = Mathf::Clamp01((g / 255.0f - start) / edge);
    coverage[g] = static_cast<int>(std::lround(opacity * 256));
  }
}

void MaskedFade(SDL_Surface* frame, const SDL_Rect& area, const SDL_Surface* cover, const SDL_Surface* mask,
                const FadeSettings& settings, FadeScratch& scratch) {
  const float cutoff = Mathf::Clamp(settings.cutoff, -1, 1);
  if (!mask && cutoff >= 1) return;
  PixelArea view(frame, area);
  if (!view.valid()) return;
  const int w = view.width(), h = view.height();

  int coverage[256];
  if (mask) {
    FadeCoverage(cutoff, settings.softness, coverage);
    // The table never falls as grey rises, so a zero for white means zero throughout.
    if (coverage[255] == 0) return;  // nothing covered
    const uint64_t digest = Digest(mask);
    if (scratch.mask != mask || scratch.maskDigest != digest || scratch.width != w || scratch.height != h) {
      StretchMask(mask, w, h, scratch.grey);
      scratch.mask = mask;
      scratch.maskDigest = digest;
      scratch.width = w;
      scratch.height = h;
    }
  } else {
    // Cutoff -1 gives 256, 0 gives 128.
    std::fill(std::begin(coverage), std::end(coverage), static_cast<int>(std::lround((1 - cutoff) * 128)));
  }

  Rgba32 picture(cover);
  std::unique_ptr<PixelArea> pictureView;
  if (picture.get()) {
    pictureView = std::make_unique<PixelArea>(picture.get());
    // With no usable picture the plain colour below is drawn instead.
    if (!pictureView->valid()) pictureView.reset();
  }
  const uint8_t plain[4] = {
      static_cast<uint8_t>(std::lround(Mathf::Clamp01(settings.color.r) * 255)),
      static_cast<uint8_t>(std::lround(Mathf::Clamp01(settings.color.g) * 255)),
      static_cast<uint8_t>(std::lround(Mathf::Clamp01(settings.color.b) * 255)),
      static_cast<uint8_t>(std::lround(Mathf::Clamp01(settings.color.a) * 255)),
  };
  if (pictureView) {
    // Nearest-pixel stretch of the picture to the area.
    scratch.coverColumns.resize(static_cast<size_t>(w));
    // Worked out once per call to spare a division per pixel; the result stays below the picture's
    // width.
    for (int x = 0; x < w; ++x)
      scratch.coverColumns[x] = static_cast<int>((static_cast<int64_t>(x) * pictureView->width()) / w);
  }

  for (int y = 0; y < h; ++y) {
    uint8_t* p = view.row(y);
    const uint8_t* greyRow = mask ? scratch.grey.data() + static_cast<size_t>(y) * w : nullptr;
    const uint8_t* coverRow =
        pictureView
            ? pictureView->row(static_cast<int>((static_cast<int64_t>(y) * pictureView->height()) / h))
            : nullptr;
    for (int x = 0; x < w; ++x, p += 4) {
      // Without a mask all entries are equal, so index 0 will do.
      int opacity = coverage[greyRow ? greyRow[x] : 0];
      if (opacity == 0) continue;
      const uint8_t* c = coverRow ? coverRow + scratch.coverColumns[x] * 4 : plain;
      // The cover's alpha scales the opacity: 256 stays 256 at alpha 255 and becomes 129 at alpha
      // 128.
      opacity = (opacity * c[3] + 127) / 255;
      // The frame's own alpha is left as it was.
      for (int i = 0; i < 3; ++i) p[i] = Blend(p[i], c[i], opacity);
    }
  }
}

}  // namespace halvion::effects

// Cost of each image-effect pass over one full 960 × 544 frame (the game's reference size).
// A frame at 30 frames per second has 33 ms in all; a pass running every frame should take
// a small part of it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "platform/render/effects/blur.h"
#include "platform/render/effects/masked_fade.h"
#include "platform/render/effects/screen_noise.h"
#include "platform/render/effects/twirl.h"

namespace halvion {
namespace {

constexpr int kWidth = 960, kHeight = 544;

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// A frame with some detail, so no pass meets only flat colour.
Surface Picture(int w, int h) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<uint8_t>(x ^ y);
      p[1] = static_cast<uint8_t>(x * 3 + y);
      p[2] = static_cast<uint8_t>(y * 2);
      p[3] = 255;
    }
  return s;
}

const SDL_Rect kWhole{0, 0, kWidth, kHeight};

void BM_BoxBlur(benchmark::State& state) {
  auto frame = Picture(kWidth, kHeight);
  effects::BlurScratch scratch;
  for (auto _ : state) effects::BoxBlur(frame.get(), kWhole, static_cast<int>(state.range(0)), 2, scratch);
}
BENCHMARK(BM_BoxBlur)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_DownsampledBlur(benchmark::State& state) {
  auto frame = Picture(kWidth, kHeight);
  effects::BlurScratch scratch;
  for (auto _ : state)
    effects::DownsampledBlur(frame.get(), kWhole, static_cast<int>(state.range(0)), 8, 2, scratch);
}
BENCHMARK(BM_DownsampledBlur)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ScreenNoise(benchmark::State& state) {
  auto frame = Picture(kWidth, kHeight);
  uint64_t seed = 1;
  for (auto _ : state) effects::ScreenNoise(frame.get(), kWhole, effects::NoiseSettings{0.5f, 0.5f}, seed++);
}
BENCHMARK(BM_ScreenNoise)->Unit(benchmark::kMillisecond);

void BM_Twirl(benchmark::State& state) {
  auto frame = Picture(kWidth, kHeight);
  effects::TwirlScratch scratch;
  for (auto _ : state)
    effects::Twirl(frame.get(), kWhole, effects::TwirlSettings{{0.5f, 0.5f}, 140, {0.3f, 0.53f}}, scratch);
}
BENCHMARK(BM_Twirl)->Unit(benchmark::kMillisecond);

// Half-way through a wipe with a small mask and a full-size cover: the stretched mask is
// kept between frames, as in a running fade.
void BM_MaskedFade(benchmark::State& state) {
  auto frame = Picture(kWidth, kHeight);
  auto cover = Picture(kWidth, kHeight);
  auto mask = Picture(192, 108);
  effects::FadeScratch scratch;
  float cutoff = 0;
  for (auto _ : state) {
    effects::MaskedFade(frame.get(), kWhole, cover.get(), mask.get(), effects::FadeSettings{cutoff}, scratch);
    cutoff = cutoff > 0.5f ? -0.5f : cutoff + 0.01f;
  }
}
BENCHMARK(BM_MaskedFade)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halvion

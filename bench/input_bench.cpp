// Heavy but legal input: many fingers landing in one frame, long scripts played frame by frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/input/touches.h"
#include "platform/scene/world.h"

namespace halvion {
namespace {

// N fingers land in one frame and lift in the next.
void BM_FingersDownInOneFrame(benchmark::State& state) {
  const int fingers = static_cast<int>(state.range(0));
  Touches touches;
  for (auto _ : state) {
    touches.BeginFrame();
    for (int f = 0; f < fingers; ++f) touches.Down(f, {float(f % 960), 100}, 544);
    touches.BeginFrame();
    for (int f = 0; f < fingers; ++f) touches.Up(f, {float(f % 960), 100}, 544);
    touches.BeginFrame();
    benchmark::DoNotOptimize(touches.count());
  }
  state.SetItemsProcessed(state.iterations() * fingers);
}
BENCHMARK(BM_FingersDownInOneFrame)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

// A script of N lines, one key edge per frame (written last frame first), played to its end.
void BM_ScriptPlayedToTheEnd(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  std::string text;
  for (int i = lines; i >= 1; --i)
    text += "frame " + std::to_string(i) + (i % 2 ? " key down a\n" : " key up a\n");
  for (auto _ : state) {
    state.PauseTiming();
    World world;
    world.MakeCurrent();
    auto parsed = InputScript::Parse(text, "bench");
    world.AddSystem<Input>(std::move(parsed.script));
    state.ResumeTiming();
    for (int f = 0; f < lines; ++f) world.Tick(1.0f / 30);
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ScriptPlayedToTheEnd)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halvion

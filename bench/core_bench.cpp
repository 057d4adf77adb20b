// The scene runtime's own costs: template copies, update dispatch, routine resumption.
#include <benchmark/benchmark.h>

#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/content/resources.h"
#include "platform/scene/world.h"

namespace halvion {
namespace {

struct BenchTicker : Component {
  float step = 1;
  float total = 0;
  void Update() override { total += step; }
};

void Register() {
  ComponentRegistry::Global().Register<BenchTicker>("BenchTicker").Field("step", &BenchTicker::step);
}

std::shared_ptr<Resources> BenchContent() { return std::make_shared<Resources>(HALVION_BENCH_FIXTURES); }

// One template copy (3 objects, 3 components) made and destroyed at the end of its frame.
void BM_InstantiateAndDestroy(benchmark::State& state) {
  Register();
  World world(std::make_unique<ContentLoader>(BenchContent()));
  world.MakeCurrent();
  const int perFrame = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i) world.Destroy(world.Instantiate("Drone", {float(i), 0, 0}, 0));
    world.Tick(1.0f / 30);
  }
  state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(BM_InstantiateAndDestroy)->Arg(10)->Arg(100);

// A frame of Update calls over many components.
void BM_UpdateDispatch(benchmark::State& state) {
  World world;
  world.MakeCurrent();
  world.time().fixedDeltaTime = 1000;  // no fixed steps: measure Update alone
  for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("o")->AddComponent<BenchTicker>();
  world.Tick(1.0f / 30);
  for (auto _ : state) world.Tick(1.0f / 30);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateDispatch)->Arg(1000)->Arg(10000);

struct Looper : Component {
  int laps = 0;
  Routine Loop() {
    for (;;) {
      ++laps;
      co_await NextFrame{};
    }
  }
  void Start() override { StartCoroutine(Loop()); }
};

// Many routines resumed once per frame.
void BM_RoutineResume(benchmark::State& state) {
  World world;
  world.MakeCurrent();
  world.time().fixedDeltaTime = 1000;
  for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("o")->AddComponent<Looper>();
  world.Tick(1.0f / 30);
  for (auto _ : state) world.Tick(1.0f / 30);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace halvion

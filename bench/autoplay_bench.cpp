// Self-play speed: a whole --autoplay battle of stage 1, headless, from the battle scene's
// start to its result scene. Reported as game seconds per wall second ("game_s_per_s"), with
// the frame drawing the game does (BM_AutoplayStage1) and without it (BM_AutoplayStage1NoDraw,
// the simulation alone), and per second of this thread's CPU time ("game_s_per_cpu_s", which
// the other builds on a shared machine do not take). BM_AutoplayStage1Frames300 times the
// first 300 frames of that battle (the start banner and the first turns), drawn at 960 x 544
// every frame, as work per frame in ms ("ms_per_frame"): what the page's browser test prints.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/options.h"
#include "app/run_modes.h"
#include "app/wiring.h"
#include "battle/control/autoplay.h"
#include "battle/director/autoplay_driver.h"
#include "platform/audio/audio_system.h"
#include "platform/content/content_loader.h"
#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/prefs/preference_store.h"
#include "platform/random.h"
#include "platform/scene/world.h"
#include "platform/system/system.h"
#include "platform/tween/tweens.h"

namespace halvion {
namespace {

constexpr float kFrame = 1.0f / 30;

// This thread's CPU time in seconds: the other builds on a shared machine take wall time, not this.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}
constexpr int kFrameCap = 40000;

// The options of a headless self-play run of stage 1.
Options Stage1Options() {
  Options options;
  options.headless = true;
  options.autoplay = true;
  options.stage = 1;
  return options;
}

// A fresh world from seed 1 at the start of that run, its data in the emptied `dir`; with
// `allSystems` false it has no drawing. `options` must outlive the world.
std::unique_ptr<World> StartStage1(const std::filesystem::path& dir, const Options& options,
                                   bool allSystems) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  System::SetHeadless(true);
  Random::InitState(1);
  RegisterAllComponents();
  auto world = std::make_unique<World>(
      std::make_unique<ContentLoader>(std::make_shared<Resources>(HALVION_CONTENT_DIR)));
  world->MakeCurrent();
  if (allSystems) {
    InstallSystems(*world, GameServices{options, dir.string()});
  } else {
    PreferenceStore::SetDataDirectory(dir.string());
    world->AddSystem<Input>();
    Physics2D::Of(*world);
    world->AddSystem<Tweens>();
    world->AddSystem<AudioSystem>(AudioSystem::OpenBackend(false));
  }
  StartAutoplay(*world, options);
  world->LoadSceneNow("main");
  return world;
}

void RunStage(benchmark::State& state, bool draw) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "halvion_autoplay_bench";
  double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0, frames = 0;
  std::string outcome;
  const Options options = Stage1Options();
  for (auto _ : state) {
    std::unique_ptr<World> world = StartStage1(dir, options, draw);
    AutoplayDriver* driver = AutoplayDriver::Find(*world);
    auto start = std::chrono::steady_clock::now();
    double cpuStart = ThreadCpuSeconds();
    int n = 0;
    while (n < kFrameCap && driver && driver->outcome.empty() && !world->quitRequested()) {
      world->Tick(kFrame);
      ++n;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpuSeconds += ThreadCpuSeconds() - cpuStart;
    gameSeconds += world->time().time;
    frames += n;
    outcome = driver ? driver->outcome : "";
    world.reset();
    control::SetAutoplay(false);
  }
  state.counters["game_s_per_s"] = gameSeconds / wallSeconds;
  state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.SetLabel(outcome.empty() ? "no result" : outcome);
  fs::remove_all(dir);
}

void BM_AutoplayStage1(benchmark::State& state) { RunStage(state, true); }
void BM_AutoplayStage1NoDraw(benchmark::State& state) { RunStage(state, false); }

// The first frames of self-play, every one drawn, as a player's window or the page draws them.
void BM_AutoplayStage1Frames300(benchmark::State& state) {
  namespace fs = std::filesystem;
  constexpr int kFrames = 300;
  fs::path dir = fs::temp_directory_path() / "halvion_autoplay_frames_bench";
  double wallSeconds = 0;
  Options options = Stage1Options();
  options.drawEveryFrame = true;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<World> world = StartStage1(dir, options, true);
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < kFrames && !world->quitRequested(); ++n) world->Tick(kFrame);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    world.reset();
    control::SetAutoplay(false);
    state.ResumeTiming();
  }
  state.counters["ms_per_frame"] = wallSeconds * 1000 / (kFrames * static_cast<double>(state.iterations()));
  fs::remove_all(dir);
}

BENCHMARK(BM_AutoplayStage1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_AutoplayStage1NoDraw)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_AutoplayStage1Frames300)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halvion

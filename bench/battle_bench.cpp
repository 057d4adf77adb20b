// A heavy battle frame: a boss keeps its bullet storms going (about 350 live shots per storm
// started every 0.2 s) among 20 units while the camera moves. BM_BattleFrameRatio times the
// frame's simulation (the whole world tick, drawing left out) against a bare Box2D world holding
// the same bodies with the same layer filter, stepped as many fixed steps as the frame took; its
// argument is the number of storms started together, so the shots go from about 50 to 3,200.
// "ratio" takes a bare world that follows the game's, making and destroying the bodies the game
// made and destroyed (timed with its steps); BM_BattleFrameRatioRebuilt's "ratio_rebuilt", the
// first reference, copies the bodies into a new bare world every frame, which never pays for
// bodies coming and going.
// Both sides are timed in this thread's CPU time, each figure the median of 5 repetitions.
// BM_BattleDraw times drawing that frame at 960 x 544.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/battle_fixture.h"
#include "bench/raw_box2d.h"
#include "platform/render/renderer.h"

namespace halvion {
namespace {
using bench::CpuClock;
using bench::RawCopy;
using bench::RawMirror;

constexpr float kFrame = 1.0f / 30;
constexpr float kStep = 0.02f;
constexpr int kWarmUpFrames = 120;  // storms reach their steady number of shots
const char* const kStorms[] = {"DanmakuOver", "DanmakuOver2", "DanmakuOver3", "DanmakuOver4"};

struct Battle : bench::BattleFixture {
  ball* boss = nullptr;
  int frame = 0;
  int volley = 1;  // storms started together every 0.2 s
  int period = 6;  // frames between volleys

  explicit Battle(int volley = 1, int period = 6) : BattleFixture(3, 1), volley(volley), period(period) {
    ball* player = Unit("plBall00", {0, -3.5f}, 0);
    director->mainBall = player;
    boss = Unit("ene_boss", {0, 1}, 180);
    for (int i = 0; i < 18; ++i) {
      float a = 20.0f * i;
      Vector2 at{std::cos(a * 0.0174533f) * 4.2f, std::sin(a * 0.0174533f) * 2.6f + 0.3f};
      Unit(i % 3 == 0 ? "ene_gunner" : "ene_drone", at, a);
    }
    world->Tick(0);
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
  }

  // One frame of play: the boss turns and starts its next storm every 0.2 s; the camera pans.
  void Frame() {
    if (baseUnit* b = boss) {
      b->transform().SetRotation(b->transform().rotation() + 4);
      if (frame % period == 0)
        for (int k = 0; k < volley; ++k)
          b->StartWeaponRoutine(kStorms[(frame / period + k) % 4], {"shot_storm"}, 1);
    }
    float t = frame * kFrame;
    camera->transform().localPosition = {std::sin(t * 0.7f) * 2, std::cos(t * 0.5f) * 1.2f, -10};
    camera->transform().localRotation = std::sin(t * 0.3f) * 8;
    ++frame;
    world->Tick(kFrame);
  }
};

// ---------------------------------------------------------------- the same bodies, bare

// Argument: storms per volley; a negative one -n is one storm every 6 * n frames (fewer shots).
// Each reference has a loop of its own, so neither runs between the other's frames: building
// the fresh copy writes a whole new world, which would push the game's and the mirror's data
// out of the caches before every frame.
void BM_BattleFrameRatio(benchmark::State& state) {
  int arg = static_cast<int>(state.range(0));
  Battle battle(arg > 0 ? arg : 1, arg > 0 ? 6 : -6 * arg);
  RawMirror mirror(battle.physics->box2d(), battle.physics->layerMatrix());
  using Clock = CpuClock;
  Clock::duration gameTime{}, rawTime{}, churnTime{};
  long frames = 0, steps = 0;
  size_t shots = 0;
  for (auto _ : state) {
    double before = battle.world->time().fixedTime;
    auto t0 = Clock::now();
    battle.Frame();
    auto t1 = Clock::now();
    int n = static_cast<int>(std::lround((battle.world->time().fixedTime - before) / kStep));
    // The mirror makes and destroys what the game did this frame, then takes as many steps.
    Clock::duration churn = mirror.Follow(battle.physics->box2d());
    auto t2 = Clock::now();
    for (int i = 0; i < n; ++i) mirror.Step();
    auto t3 = Clock::now();
    gameTime += t1 - t0;
    rawTime += churn + (t3 - t2);
    churnTime += churn;
    ++frames;
    steps += n;
    shots += battle.LiveShots();
  }
  auto us = [frames](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / frames;
  };
  double gameUs = us(gameTime), rawUs = us(rawTime);
  state.counters["frame_us"] = gameUs;
  state.counters["raw_us"] = rawUs;
  state.counters["ratio"] = gameUs / rawUs;
  state.counters["raw_churn_us"] = us(churnTime);  // of raw_us: making and destroying bodies
  state.counters["put_back_per_frame"] = static_cast<double>(mirror.putBack) / frames;
  state.counters["steps_per_frame"] = static_cast<double>(steps) / frames;
  state.counters["live_shots"] = static_cast<double>(shots) / frames;
  state.counters["bodies"] = battle.physics->box2d().GetBodyCount();
  state.counters["units"] = static_cast<double>(battle.director->allBalls.size());
}

// The first reference: the same bodies as they are after each frame, copied into a new bare world
// (made contact-ready by two untimed steps) and stepped as many steps as the frame took.
void BM_BattleFrameRatioRebuilt(benchmark::State& state) {
  int arg = static_cast<int>(state.range(0));
  Battle battle(arg > 0 ? arg : 1, arg > 0 ? 6 : -6 * arg);
  using Clock = CpuClock;
  Clock::duration gameTime{}, rebuiltTime{};
  long frames = 0;
  for (auto _ : state) {
    double before = battle.world->time().fixedTime;
    auto t0 = Clock::now();
    battle.Frame();
    auto t1 = Clock::now();
    int n = static_cast<int>(std::lround((battle.world->time().fixedTime - before) / kStep));
    rebuiltTime += bench::RawCopy::TimeSteps(battle.physics->box2d(), battle.physics->layerMatrix(), n);
    gameTime += t1 - t0;
    ++frames;
  }
  bench::ReportRebuilt(state, gameTime, rebuiltTime, frames);
}

// The frame alone, for profiling.
void BM_BattleFrame(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)));
  for (auto _ : state) battle.Frame();
  state.counters["live_shots"] = static_cast<double>(battle.LiveShots());
}

void BM_BattleDraw(benchmark::State& state) {
  Battle battle;
  RendererOptions options;
  options.width = 960;
  options.height = 544;
  Renderer renderer(options);
  renderer.Render(*battle.world);  // pictures and texts made once
  size_t shots = 0;
  long frames = 0;
  for (auto _ : state) {
    battle.Frame();
    auto t0 = std::chrono::steady_clock::now();
    renderer.Render(*battle.world);
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    shots += battle.LiveShots();
    ++frames;
  }
  state.counters["live_shots"] = static_cast<double>(shots) / frames;
}

// About 50, 100, 200, 350, 700, 1,400 and 3,200 shots.
BENCHMARK(BM_BattleFrameRatio)
    ->ArgName("storms")
    ->Args({-7})
    ->Args({-4})
    ->Args({-2})
    ->Args({1})
    ->Args({2})
    ->Args({4})
    ->Args({9})
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameRatioRebuilt)
    ->ArgName("storms")
    ->Args({1})
    ->Args({9})
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrame)->ArgName("storms")->Arg(1)->Arg(9)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleDraw)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halvion

// A battle frame with a mixed storm of moving shots: homing missiles steering at the craft's
// lock-on, multi lock-on missiles turning by torque, clusters throwing fragments, boomerang
// rings and weaving bullets, kept at about 350 live shots among 20 units. BM_ShotStormRatio
// times the frame's simulation (the whole world tick, drawing left out) against a bare Box2D
// world holding the same bodies with the same layer filter, stepped as many fixed steps as the
// frame took (bench/raw_box2d.h). Each figure is the median of 5 repetitions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/battle_fixture.h"
#include "bench/raw_box2d.h"
#include "state/class_tool_vectors.h"

namespace halvion {
namespace {

constexpr float kFrame = 1.0f / 30;
constexpr float kStep = 0.02f;
constexpr int kWarmUpFrames = 150;
// The shots fired in turn to keep the storm topped up.
const char* const kMix[] = {"shot_homing", "shot_mmissile", "shot_cluster",   "shot_homing",
                            "shot_ring",   "shot_mmissile", "shot_hakugeki_4"};

struct Storm : bench::BattleFixture {
  ball* player = nullptr;
  std::vector<ball*> enemies;
  size_t target = 350;
  int fired = 0;

  explicit Storm(size_t shots) : BattleFixture(5), target(shots) {
    player = Unit("plBall02", {0, -3.5f}, 0);
    director->mainBall = player;
    for (int i = 0; i < 19; ++i) {
      float a = 19.0f * i;
      Vector2 at{std::cos(a * 0.0174533f) * 4.2f, std::sin(a * 0.0174533f) * 2.6f + 0.6f};
      enemies.push_back(Unit(i % 3 == 0 ? "ene_gunner" : "ene_drone", at, a));
    }
    world->Tick(0);
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
  }

  // One shot of the mix from a unit toward a heading, as a firing pattern launches it.
  void FireOne() {
    const char* name = kMix[fired % std::size(kMix)];
    bool fromPlayer = fired % 2 == 0;
    ball* enemy = enemies[static_cast<size_t>(fired / 2) % enemies.size()];
    ball* shooter = fromPlayer ? player : enemy;
    float h = static_cast<float>((fired * 37) % 360);
    Vector3 at = shooter->transform().position() + ClassTool::AddArrow3d(h, 0.45f);
    if (GameObject* o = world->Instantiate(name, at, h)) {
      auto* s = o->GetComponent<commonShot>();
      s->parent = shooter;
      s->type = shooter->Type;
      s->acc = ClassTool::AddArrow(h, s->speed);
      s->lockon = fromPlayer ? enemy : player;
      s->lostTime = 4;
    }
    ++fired;
  }

  // Tops the storm up to its size (not timed: it only stands in for the firing weapons).
  void TopUp() {
    player->lockonBall = enemies[static_cast<size_t>(fired / 40) % enemies.size()];
    size_t live = LiveShots();
    for (int k = 0; live < target && k < 40; ++k, ++live) FireOne();
  }
  void Frame() {
    TopUp();
    Tick();
  }
  void Tick() { world->Tick(kFrame); }
};

// Argument: the live shots the storm is kept at. "ratio" takes the bare world that follows the
// game's, making and destroying the bodies the storm made and destroyed (clusters throw
// fragments, the storm is topped up every frame), timed with its steps. Both sides are timed in
// this thread's processor time. The first reference, the bodies copied into a fresh world each
// frame (which never pays for that churn), has its own loop below, so building the copy (a whole
// new world written) does not push the game's and the mirror's data out of the caches.
void BM_ShotStormRatio(benchmark::State& state) {
  Storm storm(static_cast<size_t>(state.range(0)));
  bench::RawMirror mirror(storm.physics->box2d(), storm.physics->layerMatrix());
  using Clock = bench::CpuClock;
  Clock::duration gameTime{}, rawTime{}, churnTime{};
  long frames = 0, steps = 0;
  size_t shots = 0;
  for (auto _ : state) {
    storm.TopUp();
    // The mirror makes the shots the top-up made untimed (the game's making of them is not
    // timed either).
    mirror.Follow(storm.physics->box2d());
    double before = storm.world->time().fixedTime;
    auto t0 = Clock::now();
    storm.Tick();
    auto t1 = Clock::now();
    int n = static_cast<int>(std::lround((storm.world->time().fixedTime - before) / kStep));
    Clock::duration churn = mirror.Follow(storm.physics->box2d());
    auto t2 = Clock::now();
    for (int i = 0; i < n; ++i) mirror.Step();
    auto t3 = Clock::now();
    gameTime += t1 - t0;
    rawTime += churn + (t3 - t2);
    churnTime += churn;
    ++frames;
    steps += n;
    shots += storm.LiveShots();
  }
  auto us = [frames](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / frames;
  };
  double gameUs = us(gameTime), rawUs = us(rawTime);
  state.counters["frame_us"] = gameUs;
  state.counters["raw_us"] = rawUs;
  state.counters["ratio"] = gameUs / rawUs;
  state.counters["raw_churn_us"] = us(churnTime);
  state.counters["put_back_per_frame"] = static_cast<double>(mirror.putBack) / frames;
  state.counters["steps_per_frame"] = static_cast<double>(steps) / frames;
  state.counters["live_shots"] = static_cast<double>(shots) / frames;
  state.counters["bodies"] = storm.physics->box2d().GetBodyCount();
}

void BM_ShotStormRatioRebuilt(benchmark::State& state) {
  Storm storm(static_cast<size_t>(state.range(0)));
  using Clock = bench::CpuClock;
  Clock::duration gameTime{}, rebuiltTime{};
  long frames = 0;
  for (auto _ : state) {
    storm.TopUp();
    double before = storm.world->time().fixedTime;
    auto t0 = Clock::now();
    storm.Tick();
    auto t1 = Clock::now();
    int n = static_cast<int>(std::lround((storm.world->time().fixedTime - before) / kStep));
    rebuiltTime += bench::RawCopy::TimeSteps(storm.physics->box2d(), storm.physics->layerMatrix(), n);
    gameTime += t1 - t0;
    ++frames;
  }
  bench::ReportRebuilt(state, gameTime, rebuiltTime, frames);
}

BENCHMARK(BM_ShotStormRatio)
    ->ArgName("shots")
    ->Args({350})
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShotStormRatioRebuilt)
    ->ArgName("shots")
    ->Args({350})
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace halvion

// Drawing cost of one offscreen 960 × 544 frame seen by the main camera: 1,000 sprites and
// 200 text meshes (a crowded screen), and a battle frame (a full-screen sky, 300 turned shots,
// 20 turned aircraft and a HUD's texts).
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/cpu_clock.h"
#include "platform/content/content_loader.h"
#include "platform/content/resources.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_sheets.h"
#include "platform/render/sprite_span.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"

namespace halvion {
namespace {

struct Scene {
  std::unique_ptr<World> world;
  Renderer* renderer = nullptr;
  std::vector<TextMesh*> texts;
};

// How the sprites are placed: upright, each at its own heading, or upright and mirrored.
enum class Pose { Upright = 0, Turned = 1, Mirrored = 2 };

Scene Build(Pose pose, QuadDrawing drawing = QuadDrawing::Blit) {
  Scene s;
  s.world = std::make_unique<World>(
      std::make_unique<ContentLoader>(std::make_shared<Resources>(HALVION_CONTENT_DIR)));
  s.world->MakeCurrent();
  Random::InitState(1);
  RendererOptions options;
  options.drawing = drawing;
  s.renderer = &s.world->AddSystem<Renderer>(options);
  GameObject* cam = s.world->CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 0, -10};
  cam->AddComponent<Camera>();

  const char* names[] = {"aircraft/fighter", "aircraft/enemy", "items/shot",
                         "items/coin",       "items/block",    "sky/cloud"};
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = s.world->CreateGameObject("sprite");
    o->transform().localPosition = {Random::Range(-4.5f, 4.5f), Random::Range(-2.6f, 2.6f), 0};
    if (pose == Pose::Turned) o->transform().localRotation = Random::Range(0.f, 360.f);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->flipX = pose == Pose::Mirrored;
    r->SetSprite(names[i % 6]);
    r->sortingOrder = i % 7;
  }
  for (int i = 0; i < 200; ++i) {
    GameObject* o = s.world->CreateGameObject("text");
    o->transform().localPosition = {Random::Range(-4.5f, 4.5f), Random::Range(-2.6f, 2.6f), 0};
    auto* t = o->AddComponent<TextMesh>();
    t->text = (i % 2 ? "Score " : "得点 ") + std::to_string(i * 37);
    t->fontSize = 28;
    t->characterSize = 0.1f;
    t->anchor = TextAnchor::MiddleCenter;
    t->sortingLayerName = "GUI";
    s.texts.push_back(t);
  }
  s.world->Tick(1.0f / 30);  // first frame rasterises the text and uploads the pictures
  return s;
}

// Argument 0: sprites upright (drawn as plain copies); 1: every sprite at its own heading
// (drawn as turned copies); 2: upright and mirrored (flipX), as aircraft facing left are
// (drawn as mirrored copies).
void BM_Frame1000Sprites200Texts(benchmark::State& state) {
  Scene s = Build(static_cast<Pose>(state.range(0)));
  for (auto _ : state) s.world->Tick(1.0f / 30);
}
BENCHMARK(BM_Frame1000Sprites200Texts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The turned crowd drawn by the game's own blit against the same frame drawn through SDL's
// copies (the reference), frames taken in turn, each side in the thread's processor time; the
// figure is own / SDL, median of 5. `ratio_four` is the own blit held to its four-pixel rows
// (as on a processor without AVX2, and in the page), timed in the same turns.
void BM_TurnedCrowdBlitRatio(benchmark::State& state) {
  Scene own = Build(Pose::Turned, QuadDrawing::Blit);
  Scene four = Build(Pose::Turned, QuadDrawing::Blit);
  Scene sdl = Build(Pose::Turned, QuadDrawing::SdlCopies);
  using Clock = bench::CpuClock;
  Clock::duration ownTime{}, fourTime{}, sdlTime{};
  for (auto _ : state) {
    own.world->MakeCurrent();
    auto t0 = Clock::now();
    own.world->Tick(1.0f / 30);
    auto t1 = Clock::now();
    sdl.world->MakeCurrent();
    sdl.world->Tick(1.0f / 30);
    auto t2 = Clock::now();
    four.world->MakeCurrent();
    sprite_span::AllowWide(false);
    auto t3 = Clock::now();
    four.world->Tick(1.0f / 30);
    auto t4 = Clock::now();
    sprite_span::AllowWide(true);
    ownTime += t1 - t0;
    sdlTime += t2 - t1;
    fourTime += t4 - t3;
  }
  double n = static_cast<double>(state.iterations());
  state.counters["own_ms"] = std::chrono::duration<double, std::milli>(ownTime).count() / n;
  state.counters["sdl_ms"] = std::chrono::duration<double, std::milli>(sdlTime).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(ownTime) / std::chrono::duration<double>(sdlTime);
  state.counters["ratio_four"] =
      std::chrono::duration<double>(fourTime) / std::chrono::duration<double>(sdlTime);
}
BENCHMARK(BM_TurnedCrowdBlitRatio)
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The same frame when every text changes every frame (nothing comes from the cache).
void BM_Frame1000Sprites200ChangingTexts(benchmark::State& state) {
  Scene s = Build(Pose::Upright);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < s.texts.size(); ++i)
      s.texts[i]->text = "Score " + std::to_string(frame * 1000 + i);
    s.world->Tick(1.0f / 30);
  }
}
BENCHMARK(BM_Frame1000Sprites200ChangingTexts)->Unit(benchmark::kMillisecond);

// A battle frame: the sky over the whole frame, 300 shots and 20 aircraft each at its own
// heading, and 30 HUD texts.
void BM_BattleFrame(benchmark::State& state) {
  auto world = std::make_unique<World>(
      std::make_unique<ContentLoader>(std::make_shared<Resources>(HALVION_CONTENT_DIR)));
  world->MakeCurrent();
  Random::InitState(2);
  world->AddSystem<Renderer>();
  GameObject* cam = world->CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 0, -10};
  cam->AddComponent<Camera>();
  auto sprite = [&](const char* name, float heading, const char* layer) {
    GameObject* o = world->CreateGameObject(name);
    o->transform().localPosition = {Random::Range(-4.5f, 4.5f), Random::Range(-2.6f, 2.6f), 0};
    o->transform().localRotation = heading;
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(name);
    r->sortingLayerName = layer;
    return o;
  };
  sprite("sky/background", 0, "Back")->transform().localPosition = {0, 0, 0};
  for (int i = 0; i < 300; ++i) sprite("items/shot", Random::Range(0.f, 360.f), "Default");
  for (int i = 0; i < 20; ++i)
    sprite(i % 2 ? "aircraft/fighter" : "aircraft/enemy", Random::Range(0.f, 360.f), "Default");
  for (int i = 0; i < 30; ++i) {
    GameObject* o = world->CreateGameObject("hud");
    o->transform().localPosition = {-4.4f + (i % 6) * 1.6f, 2.5f - (i / 6) * 0.25f, 0};
    auto* t = o->AddComponent<TextMesh>();
    t->text = (i % 3 ? "SCORE " : "残弾 ") + std::to_string(i * 1234);
    t->fontSize = 24;
    t->characterSize = 0.1f;
    t->anchor = TextAnchor::MiddleLeft;
    t->sortingLayerName = "GUI";
  }
  world->Tick(1.0f / 30);
  for (auto _ : state) world->Tick(1.0f / 30);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halvion

// Component lookups as battle code makes them every frame: by exact type, by a base type
// that only a derived component satisfies, and for a type no object has.
#include <benchmark/benchmark.h>

#include "platform/scene/world.h"

namespace halvion {
namespace {

struct Body : Component {};
struct Hull : Body {};
struct Gun : Component {};
struct Engine : Component {};
struct Marker : Component {};
struct Missing : Component {};

constexpr int kObjects = 500;

// 500 objects of five components each, the last one making its object a Body.
void Populate(World& world) {
  for (int i = 0; i < kObjects; ++i) {
    GameObject* o = world.CreateGameObject("unit");
    o->AddComponent<Marker>();
    o->AddComponent<Engine>();
    o->AddComponent<Gun>();
    o->AddComponent<Marker>();
    o->AddComponent<Hull>();
  }
  world.Tick(1.0f / 30);
}

// Three GetComponent calls on every object: one frame's worth per iteration.
void BM_GetComponentPerFrame(benchmark::State& state) {
  World world;
  world.MakeCurrent();
  Populate(world);
  std::vector<GameObject*> objects = world.AllObjects();
  for (auto _ : state) {
    int found = 0;
    for (GameObject* o : objects) {
      found += o->GetComponent<Gun>() != nullptr;
      found += o->GetComponent<Body>() != nullptr;
      found += o->GetComponent<Missing>() != nullptr;
    }
    if (found != 2 * kObjects) state.SkipWithError("lookups found the wrong components");
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * 3 * kObjects);
}
BENCHMARK(BM_GetComponentPerFrame);

// The world-wide searches a frame makes: every Gun, the first Body, and a type nobody has.
void BM_FindByTypePerFrame(benchmark::State& state) {
  World world;
  world.MakeCurrent();
  Populate(world);
  for (auto _ : state) {
    auto guns = world.FindObjectsOfType<Gun>();
    Body* body = world.FindObjectOfType<Body>();
    Missing* none = world.FindObjectOfType<Missing>();
    if (guns.size() != kObjects || !body || none) state.SkipWithError("searches found the wrong components");
    benchmark::DoNotOptimize(guns.data());
  }
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_FindByTypePerFrame);

}  // namespace
}  // namespace halvion

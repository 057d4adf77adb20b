/*
 * A launched bomb that scatters smaller ones as it flies. FixedUpdate counts steps and calls
 * Release, which aims a new fragment, gives it this bomb's side and starts its timer. Update only
 * feeds the camera, and WaitAndOver ends the bomb.
 */
#include "battle/shots/claster.h"

#include <nlohmann/json.hpp>

#include "platform/random.h"
#include "platform/scene/world.h"
#include "state/class_tool_vectors.h"

namespace halvion {

void claster::SetUp() {
  flight::Launch(*this);
  StartCoroutine(WaitAndOver());
}

void claster::FixedUpdate() {
  commonShot::FixedUpdate();
  ++count;
  if (count > kQuietSteps && count % kEvery == 0) Release();
}

void claster::Release() {
  if (clasterPrefab.empty()) return;
  World& w = world();
  const float h = transform().rotation();
  GameObject* o =
      w.Instantiate(clasterPrefab.name, transform().position() + ClassTool::AddArrow3d(h, 0.1f), 0);
  if (!o) return;
  auto* fragment = o->GetComponent<commonShot>();
  if (!fragment) {
    w.Destroy(o);
    return;
  }
  int turn = Random::Range(0, 360);
  int push = Random::Range(13, 46);
  fragment->acc = ClassTool::AddArrow(h + turn, push);
  fragment->type = type;
  // From here the fragment ignores ordinary contacts and explodes within about a second, well
  // inside kFragmentLife.
  fragment->FallTime(Random::Range(0.01f, 1.0f));
  o->transform().SetRotation(h);
  w.Destroy(o, kFragmentLife);
  ++released_;
}

void claster::Update() { camera_.Look(*this, transform().position()); }

void claster::DumpState(nlohmann::json& out) const {
  out["count"] = count;
  out["released"] = released_;
}

}  // namespace halvion

// The frame loop: starts, fixed steps, updates, and what ends a frame.
#include <algorithm>

#include "platform/scene/hook_guard.h"
#include "platform/scene/routine_entry.h"
#include "platform/scene/world.h"

namespace halvion {

void World::SendApplicationPause(bool paused) {
  if (paused == applicationPaused_) return;
  applicationPaused_ = paused;
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->alive() && c->awoken_)
      RunHook(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void World::RunStarts() {
  if (toStart_.empty()) return;
  std::vector<Handle> pending;
  pending.swap(toStart_);
  std::vector<Handle> notYet;
  for (const Handle& h : pending) {
    Component* c = ResolveComponent(h);
    if (!c || c->destroyed_) continue;
    if (!c->awoken_ || !c->isActiveAndEnabled()) {
      notYet.push_back(h);
      continue;
    }
    c->started_ = true;
    RunHook(*c, "Start", [c] { c->Start(); });
  }
  // Components added during the Starts went to toStart_; keep both.
  notYet.insert(notYet.end(), toStart_.begin(), toStart_.end());
  toStart_.swap(notYet);
}

template <class Fn>
void World::ForEachComponent(int hookIndex, std::string_view hook, Fn&& fn) {
  // Components added during the pass wait for the next frame (they have not started).
  // Each call is guarded as RunHook does, with the owner kept here rather than per call.
  // Only the components whose class has the hook are visited, and of those not the idle.
  Handle previous = runningHook_;
  std::vector<HookEntry>& list = byHook_[hookIndex];
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    if (list[i].idle) continue;
    Component* c = list[i].component;
    if (!c || c->destroyed_ || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy()) continue;
    runningHook_ = c->handle_;
    try {
      fn(*c);
    } catch (const std::exception& e) {
      HookFailed(*c, hook, e.what(), HookFailure::SwitchOff);
    } catch (...) {
      HookFailed(*c, hook, "an unknown exception", HookFailure::SwitchOff);
    }
  }
  runningHook_ = previous;
}

void World::Tick(float unscaledDeltaTime) {
  inFrame_ = true;
  TimeState& t = time_;
  ++t.frameCount;
  float dt = std::max(0.0f, unscaledDeltaTime);
  float capped = std::min(dt, t.maximumDeltaTime);
  t.unscaledDeltaTime = dt;
  t.deltaTime = capped * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += dt;
  realtime_ += dt;

  ForEachSystem([&](WorldSystem& s) { s.BeginFrame(*this); });
  RunStarts();

  if (t.fixedDeltaTime > 0) {
    t.fixedAccumulator += t.deltaTime;
    float frameDelta = t.deltaTime;
    while (t.fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
      t.fixedAccumulator -= t.fixedDeltaTime;
      t.fixedTime += t.fixedDeltaTime;
      t.inFixedStep = true;
      t.deltaTime = t.fixedDeltaTime;
      ForEachComponent(0, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
      ForEachSystem([&](WorldSystem& s) { s.FixedStep(*this, t.fixedDeltaTime); });
      t.inFixedStep = false;
      t.deltaTime = frameDelta;
    }
  }

  ForEachComponent(1, "Update", [](Component& c) { c.Update(); });
  RunRoutines(false);
  ForEachSystem([&](WorldSystem& s) { s.AfterRoutines(*this, t.deltaTime); });
  ForEachComponent(2, "LateUpdate", [](Component& c) { c.LateUpdate(); });
  ForEachSystem([&](WorldSystem& s) { s.Render(*this); });
  RunRoutines(true);
  ProcessDestroys(false);
  CompactComponents();
  SweepRoutines();
  ForEachSystem([&](WorldSystem& s) { s.EndFrame(*this); });
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    ReplaceScene(name);
  }
  inFrame_ = false;
}

}  // namespace halvion

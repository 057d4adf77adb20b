#pragma once
// A running routine as the world keeps it (shared by the world's own files only).
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace halvion {

struct World::RoutineEntry {
  detail::RoutineState state;
  Handle owner;
  std::coroutine_handle<Routine::promise_type> root;
  bool dead = false;
  bool running = false;  // inside resume(): its frame must not be destroyed yet

  void Kill() {
    dead = true;
    if (!running && root) {
      root.destroy();
      root = {};
    }
  }
  void Resume() {
    running = true;
    state.leaf.resume();
    running = false;
    if (state.wake == detail::WakeKind::Done) dead = true;
    if (dead && root) {
      root.destroy();
      root = {};
    }
  }
};

}  // namespace halvion

// Routines: started by components, resumed on the world's clock, ended with their owner.
#include <algorithm>

#include "platform/log.h"
#include "platform/scene/routine_entry.h"
#include "platform/scene/world.h"

namespace halvion {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a routine failed: ") + e.what());
  } catch (...) {
    Log::Error("a routine failed");
  }
}

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  if (!routine.valid() || owner.destroyed_) return 0;
  owner.startedRoutine_ = true;
  auto entry = std::make_unique<RoutineEntry>();
  entry->root = routine.release();
  entry->owner = owner.handle();
  entry->state.id = nextRoutineId_++;
  entry->root.promise().state = &entry->state;
  entry->state.leaf = entry->root;
  RoutineEntry* e = entry.get();
  routines_.push_back(std::move(entry));
  RoutineId id = e->state.id;
  e->Resume();
  return id;
}

void World::StopRoutine(RoutineId id) {
  for (auto& e : routines_)
    if (!e->dead && e->state.id == id) e->Kill();
}

void World::StopRoutines(const Component& owner) {
  // Most components never start one; destroying them need not look through every routine.
  if (!owner.startedRoutine_) return;
  for (auto& e : routines_)
    if (!e->dead && e->owner == owner.handle()) e->Kill();
}

size_t World::runningRoutines() const {
  return std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->dead; });
}

void World::RunRoutines(bool endOfFrame) {
  using detail::WakeKind;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->dead) continue;
    Component* owner = ResolveComponent(e->owner);
    if (!owner || owner->destroyed_) {
      e->Kill();
      continue;
    }
    const auto& s = e->state;
    bool due = false;
    if (endOfFrame) {
      due = s.wake == WakeKind::EndOfFrame && time_.frameCount >= s.wakeFrame;
    } else {
      switch (s.wake) {
        case WakeKind::Now:
          due = true;
          break;
        case WakeKind::ScaledTime:
          due = time_.time >= s.wakeAt;
          break;
        case WakeKind::RealTime:
          due = time_.unscaledTime >= s.wakeAt;
          break;
        case WakeKind::NextFrame:
          due = time_.frameCount >= s.wakeFrame;
          break;
        case WakeKind::EndOfFrame:
          break;  // only in the end-of-frame pass
        case WakeKind::Done:
          break;
      }
    }
    if (!due) continue;
    e->Resume();
  }
}

}  // namespace halvion

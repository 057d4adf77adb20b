// Routines: started by components, resumed on the world's clock, ended with their owner.
#include <algorithm>

#include "platform/log.h"
#include "platform/scene/hook_guard.h"
#include "platform/scene/routine_entry.h"
#include "platform/scene/world.h"

namespace halvion {

void Routine::promise_type::unhandled_exception() {
  std::string who;
  if (state)
    if (const Component* c = detail::ResolveComponent(state->owner))
      who = "object \"" + c->gameObject().name + "\", component " + ComponentTypeName(*c) + ": ";
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(who + "a routine failed: " + e.what());
  } catch (...) {
    Log::Error(who + "a routine failed");
  }
}

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  if (!routine.valid() || owner.destroyed_) return 0;
  owner.startedRoutine_ = true;
  auto entry = std::make_unique<RoutineEntry>();
  entry->root = routine.release();
  entry->owner = owner.handle();
  entry->state.id = nextRoutineId_++;
  entry->state.owner = entry->owner;
  entry->root.promise().state = &entry->state;
  entry->state.leaf = entry->root;
  RoutineEntry* e = entry.get();
  routines_.push_back(std::move(entry));
  componentSlots_[owner.handle_.index].routines.push_back(e);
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
  const Handle& h = owner.handle();
  if (h.world != serial_ || h.index == 0 || h.index >= componentSlots_.size()) return;
  ComponentSlot& slot = componentSlots_[h.index];
  if (slot.generation != h.generation) return;
  // Kill may run code that starts another; take the list first.
  std::vector<RoutineEntry*> owned;
  owned.swap(slot.routines);
  for (RoutineEntry* e : owned)
    if (!e->dead) e->Kill();
  // Kept in the list (dead) until the sweep drops them from routines_.
  owned.insert(owned.end(), slot.routines.begin(), slot.routines.end());
  slot.routines.swap(owned);
}

void World::SweepRoutines() {
  for (auto& e : routines_) {
    if (!e->dead) continue;
    const Handle& h = e->owner;
    if (h.index == 0 || h.index >= componentSlots_.size()) continue;
    ComponentSlot& slot = componentSlots_[h.index];
    if (slot.generation != h.generation) continue;
    auto& list = slot.routines;
    list.erase(std::remove(list.begin(), list.end(), e.get()), list.end());
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& e) { return e->dead; }),
                  routines_.end());
  endOfFrame_.clear();
  routinesScanned_ = 0;
}

size_t World::runningRoutines() const {
  return std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->dead; });
}

void World::RunRoutines(bool endOfFrame) {
  using detail::WakeKind;
  // The end-of-frame pass visits only the routines the first pass left waiting for it and the
  // ones started since (a routine's wait changes only when it runs), in the order started.
  auto next = [&](size_t i) -> RoutineEntry* {
    if (!endOfFrame) return i < routines_.size() ? routines_[i].get() : nullptr;
    for (; routinesScanned_ < routines_.size(); ++routinesScanned_)
      endOfFrame_.push_back(routines_[routinesScanned_].get());
    return i < endOfFrame_.size() ? endOfFrame_[i] : nullptr;
  };
  for (size_t i = 0; RoutineEntry* e = next(i); ++i) {
    if (e->dead) continue;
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
    // The owner is looked up only for a routine about to run (most are waiting): one whose
    // owner is gone or going ends instead. A waiting one ends with its owner's destruction.
    if (due) {
      Component* owner = ResolveComponent(e->owner);
      if (!owner || owner->destroyed_) {
        e->Kill();
        continue;
      }
      e->Resume();
    }
    if (!endOfFrame && !e->dead && s.wake == WakeKind::EndOfFrame) endOfFrame_.push_back(e);
  }
  if (!endOfFrame) routinesScanned_ = routines_.size();
}

}  // namespace halvion

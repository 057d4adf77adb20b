/*
 * Keeps the tweens of a world and steps them once per AfterRoutines call. A step first moves all
 * clocks, then settles which beginning tweens replace running ones, then applies values and makes
 * callbacks, and last removes the finished entries. Stopping only marks an entry as done, and
 * tweens added during a step wait in joining_, so callbacks can do both while entries_ is being
 * walked.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/hook_guard.h"
#include "platform/scene/world.h"

namespace halvion {

// Held by unique_ptr, so its address stays the same when the vectors grow or an entry moves from
// joining_ to entries_.
struct Tweens::Entry {
  TweenId id = 0;
  Ref<GameObject> object;
  Handle owner;  // the component whose hook made the tween, if any
  std::unique_ptr<TweenAction> action;
  TweenParams params;
  double elapsed = 0;  // seconds since the tween was made, delay included
  uint64_t madeInFrame = 0;
  uint64_t cycles = 0;  // cycles finished (loop and pingPong)
  bool begun = false;
  bool stepping = false;  // its clock is past the delay in this step
  bool settled = false;   // begins in this step and has already replaced what it replaces
  bool done = false;
};

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

TweenId Tweens::Add(GameObject& object, std::unique_ptr<TweenAction> action, TweenParams params) {
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->object = &object;
  // Remembered as a handle, since the component may be gone by the time a callback runs; Call
  // resolves it each time.
  if (Component* maker = object.world().runningComponent()) e->owner = maker->handle();
  e->action = std::move(action);
  e->params = std::move(params);
  e->madeInFrame = object.world().time().frameCount;
  // Taken before the entry is moved away on the next line.
  TweenId id = e->id;
  (stepping_ ? joining_ : entries_).push_back(std::move(e));
  return id;
}

// Includes joining_, so a tween made in a callback can be stopped and counted before its first
// step.
template <class Fn>
void Tweens::ForEach(Fn&& fn) const {
  for (const auto& e : entries_) fn(*e);
  for (const auto& e : joining_) fn(*e);
}

void Tweens::Stop(TweenId id) {
  ForEach([&](Entry& e) {
    // The entry stays in its vector until the end of a step; until then Live hides it from the
    // queries.
    if (e.id == id) e.done = true;
  });
}

void Tweens::Stop(const GameObject& object) {
  Ref<GameObject> ref(const_cast<GameObject*>(&object));
  ForEach([&](Entry& e) {
    if (e.object == ref) e.done = true;
  });
}

void Tweens::Stop(const GameObject& object, std::string_view name) {
  Ref<GameObject> ref(const_cast<GameObject*>(&object));
  ForEach([&](Entry& e) {
    if (e.object == ref && e.params.name == name) e.done = true;
  });
}

void Tweens::StopAll() {
  ForEach([](Entry& e) { e.done = true; });
}

bool Tweens::Live(const Entry& e) const {
  if (e.done) return false;
  GameObject* o = e.object.get();
  return o && !o->destroyRequested();
}

bool Tweens::IsRunning(TweenId id) const {
  bool running = false;
  ForEach([&](const Entry& e) {
    if (e.id == id && Live(e)) running = true;
  });
  return running;
}

int Tweens::Count(const GameObject& object) const {
  Ref<GameObject> ref(const_cast<GameObject*>(&object));
  int n = 0;
  ForEach([&](const Entry& e) {
    if (e.object == ref && Live(e)) ++n;
  });
  return n;
}

size_t Tweens::size() const {
  size_t n = 0;
  ForEach([&](const Entry& e) {
    if (Live(e)) ++n;
  });
  return n;
}

namespace {
// Every setting that changes how a tween runs belongs here. If one were missing, a request
// differing only in it would be dropped as identical.
bool SameSettings(const TweenParams& a, const TweenParams& b) {
  return a.time == b.time && a.delay == b.delay && a.easetype == b.easetype && a.looptype == b.looptype &&
         a.islocal == b.islocal && a.ignoreTimeScale == b.ignoreTimeScale &&
         a.includeChildren == b.includeChildren && a.moveToPath == b.moveToPath && a.name == b.name;
}
}  // namespace

bool Tweens::Replace(const Entry& fresh) {
  if (fresh.action->kind() == TweenKind::value) return false;
  for (auto& other : entries_) {
    // Tweens still in their delay are not replaced. Settled ones count as running, so when two
    // different moves "to" begin in one step, the second marks the first as done before it has
    // applied anything.
    bool running = other->begun || other->settled;
    if (other.get() == &fresh || !running || !Live(*other) || !(other->object == fresh.object)) continue;
    if (other->action->kind() != fresh.action->kind() || other->action->method() != fresh.action->method())
      continue;
    if (other->action->Request() == fresh.action->Request() && SameSettings(other->params, fresh.params))
      return true;
    other->done = true;
  }
  return false;
}

void Tweens::AfterRoutines(World& world, float deltaTime) {
  stepping_ = true;
  float unscaled = world.time().unscaledDeltaTime;
  uint64_t frame = world.time().frameCount;
  // First every clock moves and the tweens that begin now settle which of them replace
  // which, so a replaced tween takes no further step and its successor starts from the
  // value it left.
  std::vector<Entry*> beginning;
  for (auto& e : entries_)
    if (Advance(*e, frame, deltaTime, unscaled)) beginning.push_back(e.get());
  for (Entry* e : beginning) {
    if (!Live(*e)) continue;
    if (Replace(*e))
      e->done = true;
    else
      e->settled = true;
  }
  // entries_ cannot grow in this loop, because Add uses joining_ while stepping_ is set.
  for (size_t i = 0; i < entries_.size(); ++i) Run(*entries_[i]);
  stepping_ = false;
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [this](const auto& e) { return !Live(*e); }),
      entries_.end());
  for (auto& e : joining_) entries_.push_back(std::move(e));
  joining_.clear();
}

bool Tweens::Advance(Entry& e, uint64_t frame, float deltaTime, float unscaledDeltaTime) {
  // Cleared first, so that a tween whose object has become inactive is not run on last step's
  // flag.
  e.stepping = false;
  if (!Live(e) || !e.object->activeInHierarchy()) return false;
  // The delta of the frame in which the tween was made passed before it existed, so it is not
  // counted.
  if (frame != e.madeInFrame) e.elapsed += e.params.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
  if (e.elapsed < e.params.delay) return false;
  e.stepping = true;
  return !e.begun;
}

void Tweens::Call(Entry& e, const std::function<void()>& callback, const char* hook) {
  if (!callback) return;
  GameObject& object = *e.object.get();
  // A failing callback stops its tween; the component that made the tween is switched off.
  if (Component* owner = object.world().ResolveComponent(e.owner)) {
    if (!RunHook(*owner, hook, callback)) e.done = true;
    return;
  }
  try {
    callback();
    return;
  } catch (const std::exception& ex) {
    Log::Error("object \"" + object.name + "\": " + hook + " failed (" + ex.what() +
               "); the tween is stopped");
  } catch (...) {
    Log::Error("object \"" + object.name + "\": " + hook + " failed; the tween is stopped");
  }
  e.done = true;
}

void Tweens::Run(Entry& e) {
  // Checked again because a callback of an earlier entry may have stopped this tween or destroyed
  // its object.
  if (!e.stepping || !Live(e)) return;
  GameObject& object = *e.object.get();
  const TweenParams& p = e.params;
  if (!e.begun) {
    e.action->Begin(object);
    e.begun = true;
    Call(e, p.onStart, "tween onStart");
    if (!Live(e)) return;
  }

  // Time beyond the delay is kept: with a delay of 0.5 and 0.52 elapsed, the first step is already
  // 0.02 s in.
  double active = e.elapsed - std::max(0.0f, p.delay);
  double time = p.time;
  // A time of 0 or less finishes at once even for looping tweens, which also keeps the divisions
  // below from dividing by zero.
  if (p.looptype == LoopType::none || time <= 0) {
    if (time > 0 && active < time) {
      e.action->Apply(object, static_cast<float>(active / time), p.easetype);
      Call(e, p.onUpdate, "tween onUpdate");
      return;
    }
    e.action->Finish(object, p.easetype);
    Call(e, p.onUpdate, "tween onUpdate");
    if (!Live(e)) return;
    // Set before onComplete, so the tween no longer counts as running inside that callback.
    e.done = true;
    Call(e, p.onComplete, "tween onComplete");
    return;
  }

  // Elapsed time is kept in double, so long cycles keep their precision for hours.
  double cycles = std::floor(active / time);
  // With a time of 2 and 6.5 s active, 3 cycles are finished and progress is 0.25. Cycle 3 is odd,
  // so pingPong runs it backwards at 0.75.
  double progress = (active - cycles * time) / time;
  if (p.looptype == LoopType::pingPong && std::fmod(cycles, 2.0) == 1.0) progress = 1 - progress;
  // A long step that finishes several cycles still makes a single onLoop call.
  bool cycleEnded = cycles > static_cast<double>(e.cycles);
  e.cycles = static_cast<uint64_t>(cycles);
  e.action->Apply(object, static_cast<float>(progress), p.easetype);
  Call(e, p.onUpdate, "tween onUpdate");
  if (cycleEnded && Live(e)) Call(e, p.onLoop, "tween onLoop");
}

}  // namespace halvion

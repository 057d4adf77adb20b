/*
 * Tracks fingers from landing to lifting and gives each a phase per frame. BeginFrame must run
 * before a frame's Down, Move, Up and Cancel calls: it drops touches that ended, settles the rest
 * and rebuilds the finger index those calls search. An ended touch stays listed until the next
 * BeginFrame, so readers see its last phase.
 */
#include "platform/input/touches.h"

#include <iterator>

namespace halvion {
namespace {
// With a height of 544, y = 100 from the top becomes 444 from the bottom.
Vector2 BottomLeft(Vector2 topLeft, float height) { return {topLeft.x, height - topLeft.y}; }
bool Finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void Touches::BeginFrame() {
  // Touches that ended last frame leave, and give their ids back.
  size_t kept = 0;
  for (Tracked& t : tracked_) {
    if (Finished(t.touch.phase))
      freeIds_.insert(t.touch.fingerId);
    else
      tracked_[kept++] = t;
  }
  tracked_.resize(kept);
  // Trims free ids off the top: with nextId_ 3 and ids 1 and 2 free, nextId_ drops to 1 and the
  // set empties.
  while (!freeIds_.empty() && *freeIds_.rbegin() == nextId_ - 1) {
    freeIds_.erase(std::prev(freeIds_.end()));
    --nextId_;
  }
  // Compacting moved the entries, so the old indexes no longer hold.
  live_.clear();
  for (size_t i = 0; i < tracked_.size(); ++i) {
    Tracked& t = tracked_[i];
    t.touch.deltaPosition = {};
    // The end held back last frame shows now; left out of live_, the finger can land again as a
    // new touch.
    if (t.heldOverEnd) {
      t.touch.phase = t.endPhase;
      t.heldOverEnd = false;
    } else {
      t.touch.phase = TouchPhase::Stationary;
      live_[t.finger] = i;
    }
  }
}

void Touches::Clear() {
  tracked_.clear();
  live_.clear();
  freeIds_.clear();
  nextId_ = 0;
}

Touches::Tracked* Touches::Find(int64_t finger) {
  auto it = live_.find(finger);
  return it == live_.end() ? nullptr : &tracked_[it->second];
}

// The lowest fingerId no tracked touch holds (ended ones keep theirs until they leave).
int Touches::TakeId() {
  if (freeIds_.empty()) return nextId_++;
  int id = *freeIds_.begin();
  freeIds_.erase(freeIds_.begin());
  return id;
}

void Touches::Down(int64_t finger, Vector2 topLeft, float height) {
  if (Find(finger)) return;  // a repeated landing of a finger already down
  Tracked t;
  t.finger = finger;
  t.touch.fingerId = TakeId();
  t.touch.position = BottomLeft(topLeft, height);
  t.touch.phase = TouchPhase::Began;
  live_[finger] = tracked_.size();
  tracked_.push_back(t);
}

void Touches::Move(int64_t finger, Vector2 topLeft, float height) {
  Tracked* t = Find(finger);
  if (!t) return;
  Vector2 p = BottomLeft(topLeft, height);
  // Adds up over several moves in a frame; BeginFrame resets it.
  t->touch.deltaPosition += p - t->touch.position;
  t->touch.position = p;
  if (t->touch.phase == TouchPhase::Stationary) t->touch.phase = TouchPhase::Moved;
}

void Touches::Up(int64_t finger, Vector2 topLeft, float height) {
  // Must precede End, which may remove the finger from live_.
  Move(finger, topLeft, height);
  End(finger, TouchPhase::Ended);
}

void Touches::Cancel(int64_t finger) { End(finger, TouchPhase::Canceled); }

void Touches::End(int64_t finger, TouchPhase phase) {
  Tracked* t = Find(finger);
  if (!t || t->heldOverEnd) return;
  if (t->touch.phase == TouchPhase::Began) {
    t->heldOverEnd = true;  // still found this frame: a second landing of it is ignored
    t->endPhase = phase;
  } else {
    t->touch.phase = phase;
    live_.erase(finger);
  }
}

}  // namespace halvion

#include "platform/input/touches.h"

#include <algorithm>

namespace halvion {
namespace {
Vector2 BottomLeft(Vector2 topLeft, float height) { return {topLeft.x, height - topLeft.y}; }
bool Finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void Touches::BeginFrame() {
  tracked_.erase(std::remove_if(tracked_.begin(), tracked_.end(),
                                [](const Tracked& t) { return Finished(t.touch.phase); }),
                 tracked_.end());
  for (Tracked& t : tracked_) {
    t.touch.deltaPosition = {};
    if (t.heldOverEnd) {
      t.touch.phase = t.endPhase;
      t.heldOverEnd = false;
    } else {
      t.touch.phase = TouchPhase::Stationary;
    }
  }
}

Touches::Tracked* Touches::Find(int64_t finger) {
  for (Tracked& t : tracked_)
    if (t.finger == finger && !Finished(t.touch.phase)) return &t;
  return nullptr;
}

void Touches::Down(int64_t finger, Vector2 topLeft, float height) {
  if (Find(finger)) return;  // a repeated landing of a finger already down
  int id = 0;
  while (std::any_of(tracked_.begin(), tracked_.end(),
                     [id](const Tracked& t) { return t.touch.fingerId == id; }))
    ++id;
  Tracked t;
  t.finger = finger;
  t.touch.fingerId = id;
  t.touch.position = BottomLeft(topLeft, height);
  t.touch.phase = TouchPhase::Began;
  tracked_.push_back(t);
}

void Touches::Move(int64_t finger, Vector2 topLeft, float height) {
  Tracked* t = Find(finger);
  if (!t) return;
  Vector2 p = BottomLeft(topLeft, height);
  t->touch.deltaPosition += p - t->touch.position;
  t->touch.position = p;
  if (t->touch.phase == TouchPhase::Stationary) t->touch.phase = TouchPhase::Moved;
}

void Touches::Up(int64_t finger, Vector2 topLeft, float height) {
  Move(finger, topLeft, height);
  End(finger, TouchPhase::Ended);
}

void Touches::Cancel(int64_t finger) { End(finger, TouchPhase::Canceled); }

void Touches::End(int64_t finger, TouchPhase phase) {
  Tracked* t = Find(finger);
  if (!t || t->heldOverEnd) return;
  if (t->touch.phase == TouchPhase::Began) {
    t->heldOverEnd = true;
    t->endPhase = phase;
  } else {
    t->touch.phase = phase;
  }
}

}  // namespace halvion

#pragma once
// Fingers on the screen and the phase of each in the current frame:
//   Began in the frame a finger lands, Moved or Stationary while it stays, Ended or Canceled
//   in the frame it lifts, gone the frame after. A finger that lands and lifts within one
//   frame is Began in that frame and Ended in the next.
// fingerId is the lowest number no other finger on the screen has, as phones number them.
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/math.h"

namespace halvion {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // frame pixels, origin bottom-left
  Vector2 deltaPosition;  // moved since the last frame, in the same axes
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

class Touches {
 public:
  void BeginFrame();
  // Positions are frame pixels from the top-left; `height` is the frame's height.
  void Down(int64_t finger, Vector2 topLeft, float height);
  void Move(int64_t finger, Vector2 topLeft, float height);
  void Up(int64_t finger, Vector2 topLeft, float height);
  void Cancel(int64_t finger);
  void Clear();

  int count() const { return static_cast<int>(tracked_.size()); }
  const Touch& operator[](int i) const { return tracked_[static_cast<size_t>(i)].touch; }
  bool empty() const { return tracked_.empty(); }

 private:
  struct Tracked {
    int64_t finger = 0;
    Touch touch;
    bool heldOverEnd = false;  // lifted in the frame it landed
    TouchPhase endPhase = TouchPhase::Ended;
  };
  Tracked* Find(int64_t finger);
  void End(int64_t finger, TouchPhase phase);
  int TakeId();

  std::vector<Tracked> tracked_;
  // Fingers still on the screen (not ended), by the caller's number: index into tracked_.
  std::unordered_map<int64_t, size_t> live_;
  // fingerIds below nextId_ that no tracked touch holds; every id from nextId_ up is free.
  std::set<int> freeIds_;
  int nextId_ = 0;
};

}  // namespace halvion

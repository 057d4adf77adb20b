#pragma once
// Where input comes from: the devices (SDL events) or a script that replaces them.
#include <vector>

#include "platform/input/input_event.h"

namespace halvion {

class World;

class InputSource {
 public:
  virtual ~InputSource() = default;
  // The events of this frame, in the order they happened.
  virtual void Poll(World& world, std::vector<InputEvent>& out) = 0;
  // After the frame is drawn (scripts run their commands here).
  virtual void EndFrame(World& world) {}
};

}  // namespace halvion

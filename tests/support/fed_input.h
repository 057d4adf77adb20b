#pragma once
// Input for headless frame loops: events a test queues, handed to the Input system at the
// start of the next frame.
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_source.h"

namespace halvion::testing {

class FedInput : public InputSource {
 public:
  std::vector<InputEvent> next;
  void Poll(World&, std::vector<InputEvent>& out) override {
    out.insert(out.end(), next.begin(), next.end());
    next.clear();
  }
};

}  // namespace halvion::testing

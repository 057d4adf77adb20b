#pragma once
// Real-time pacing of a windowed run: a frame starts once a frame length has passed since the
// one before, and lasts from that start to the next. The first frame starts at once and counts
// as one frame length (waiting a whole frame before it only held back the first picture).
#include <chrono>
#include <optional>

namespace halvion {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // How long to wait before starting a frame at `now`, at `frameLength` seconds a frame.
  Clock::duration WaitBefore(Clock::time_point now, double frameLength) const;
  // Starts the frame at `now`; its length in seconds.
  float Start(Clock::time_point now, double frameLength);

 private:
  std::optional<Clock::time_point> last_;  // when the frame before started
};

}  // namespace halvion

/*
 * Works out how long to wait before a frame, and how long it lasts, from the start of the one
 * before.
 */
#include "app/frame_pacer.h"

namespace halvion {

FramePacer::Clock::duration FramePacer::WaitBefore(Clock::time_point now, double frameLength) const {
  if (!last_) return Clock::duration::zero();
  const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameLength));
  const auto passed = now - *last_;
  // With a 20 ms frame and 15 ms passed, 5 ms remain; a late frame waits for nothing.
  return passed < length ? length - passed : Clock::duration::zero();
}

float FramePacer::Start(Clock::time_point now, double frameLength) {
  const float dt =
      last_ ? std::chrono::duration<float>(now - *last_).count() : static_cast<float>(frameLength);
  last_ = now;
  return dt;
}

}  // namespace halvion

#include "platform/audio/channel_clock.h"

#include <algorithm>
#include <cmath>

namespace halvion {
namespace {
// Frame times are floats: a clip ends when it is this close to its end, so 30 frames of
// 1/30 s finish a one-second clip whichever way the rounding went.
constexpr double kEndSlack = 1e-6;
}  // namespace

void ChannelClock::Start(double length, float pitch, bool loop) {
  length_ = std::max(0.0, length);
  position_ = 0;
  loop_ = loop;
  playing_ = true;
  SetPitch(pitch);
}

// Backwards play is not supported; a negative pitch holds the channel still like 0 does.
void ChannelClock::SetPitch(float pitch) { pitch_ = std::max(0.0f, pitch); }

void ChannelClock::Advance(double seconds) {
  if (!playing_ || seconds <= 0) return;
  position_ += seconds * pitch_;
  if (position_ + kEndSlack < length_) return;
  if (loop_ && length_ > 0) {
    position_ = std::fmod(position_, length_);
    if (length_ - position_ <= kEndSlack) position_ = 0;
  } else if (!loop_) {
    playing_ = false;
    position_ = 0;
  } else {
    position_ = 0;  // an empty clip that loops plays silence until stopped
  }
}

}  // namespace halvion

#pragma once
// Where a channel is in its clip, on the run's own clock. At pitch p a channel plays p
// seconds of its clip per second, so a clip of length L lasts L / p. A clip that runs out
// stops, unless it loops.
namespace halvion {

class ChannelClock {
 public:
  void Start(double length, float pitch, bool loop);
  void Stop() {
    playing_ = false;
    position_ = 0;
  }
  void SetPitch(float pitch);
  // The clock moved on by `seconds` of unscaled time.
  void Advance(double seconds);

  bool playing() const { return playing_; }
  double position() const { return position_; }
  double length() const { return length_; }
  float pitch() const { return pitch_; }
  bool loop() const { return loop_; }

 private:
  double length_ = 0;
  double position_ = 0;
  float pitch_ = 1;
  bool loop_ = false;
  bool playing_ = false;
};

}  // namespace halvion

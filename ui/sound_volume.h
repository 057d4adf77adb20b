#pragma once
// The sound manager's volumes. The game never changes them; they stay at their defaults.
namespace halvion {

struct SoundVolume {
  float BGM = 1;    // music, 0 to 1
  float Voice = 1;  // voices
  float SE = 1;     // sound effects
  bool Mute = false;

  void Init() { *this = SoundVolume{}; }
};

}  // namespace halvion

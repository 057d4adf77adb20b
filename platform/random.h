#pragma once
// The game's one source of randomness. Everything random draws from here so that
// the same seed and the same input give the same game.
#include <cstdint>

namespace halvion {

class Random {
 public:
  static void InitState(uint64_t seed);
  static uint64_t seed();
  // Integer in [min, max): max excluded, as the game's draws expect. min >= max gives min.
  static int Range(int min, int max);
  // Float in [min, max], both ends included.
  static float Range(float min, float max);
  // Float in [0, 1].
  static float value();
  static uint64_t NextBits();
};

}  // namespace halvion

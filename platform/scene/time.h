#pragma once
// The frame clock of the current world.
#include <cstdint>

namespace halvion {

struct TimeState {
  float deltaTime = 0;           // scaled frame time, seconds
  float unscaledDeltaTime = 0;   // frame time before the time scale
  float timeScale = 1;           // 1 in play, 0 paused, 0.3 in battle endings
  float fixedDeltaTime = 0.02f;  // the physics step
  double time = 0;               // scaled seconds since the world started
  double unscaledTime = 0;
  double fixedTime = 0;
  double fixedAccumulator = 0;
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is cut to this (no spiral of steps)
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// Static view of the current world's clock, as game code reads it.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
float timeScale();
void SetTimeScale(float scale);
float time();
float unscaledTime();
float realtimeSinceStartup();
uint64_t frameCount();
}  // namespace Time

}  // namespace halvion

#pragma once
// The pushes of the timed special moves as plain functions of the move's counter, which grows
// by 4000 a second from 0 when the move starts.
namespace halvion::moves {

inline constexpr float kCounterRate = 4000;  // per second
inline constexpr float kBoostSeconds = 1;    // boost and ram
inline constexpr float kBackStepSeconds = 0.4f;

// Forward push of the boost and the ram: fades to 0 after 0.81 s, then brakes a little.
inline float BoostPush(float count) { return 1620 - 0.5f * count; }
// Backward push of the back step.
inline float BackStepPush(float count) { return 1120 - 0.5f * count; }
// The ram hurts while its counter is below this.
inline constexpr float kRamWindow = 110000;

// Self-destruct: the blast goes off 1 s after the press and the user dies 2.3 s after that.
inline constexpr float kBlastDelay = 1;
inline constexpr float kDeathAfterBlast = 2.3f;

// The long look puts the camera this far ahead.
inline constexpr float kScoopReach = 7;
// The great wave pushes every unit this near.
inline constexpr float kWaveReach = 4.8f;
inline constexpr float kWaveImpulse = 10;

}  // namespace halvion::moves

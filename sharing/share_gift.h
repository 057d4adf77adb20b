#pragma once
// The gift of the first share: one of the first 16 wingmen, drawn at random.
#include <functional>

namespace halvion {
class GlobalParam;

namespace ShareGift {
inline constexpr int kWingmen = 16;
inline constexpr int kDraws = 200;
// On the first share only (oneFlag clear): sets oneFlag and unlocks the first drawn wingman
// of 0..15 that is still locked. The wingman unlocked, or -1 (a later share, every one of
// them usable, or every draw missed).
// A slot for which `exists` says false holds no aircraft and is never given.
int Give(GlobalParam& record, const std::function<int(int min, int max)>& draw,
         const std::function<bool(int)>& exists = nullptr);
}  // namespace ShareGift
}  // namespace halvion

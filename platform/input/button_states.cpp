/*
 * Turns presses and releases from several holders into held, down and up answers for each code.
 * Press records a (code, holder) pair and counts the holders of the code, so only the first and
 * the last of them make an edge. Release puts off a pair taken in this frame until the next
 * BeginFrame, which therefore has to run before each frame's events.
 */
#include "platform/input/button_states.h"

#include <algorithm>

namespace halvion {

void ButtonStates::BeginFrame() {
  // Cleared before the held-over releases run, so the up edges they make last through this frame.
  down_.clear();
  up_.clear();
  for (auto& [hold, fresh] : holds_) fresh = false;
  std::vector<Hold> releases;
  releases.swap(heldOver_);
  for (const Hold& h : releases) ReleaseNow(h);
}

void ButtonStates::Press(KeyCode code, int64_t holder) {
  Hold hold{code, holder};
  auto it = holds_.find(hold);
  if (it != holds_.end()) {
    // Already held (a key repeat), or pressed again after a release held over: stays held.
    heldOver_.erase(std::remove(heldOver_.begin(), heldOver_.end(), hold), heldOver_.end());
    return;
  }
  holds_[hold] = true;
  if (holders_[code]++ == 0) down_.insert(code);
}

void ButtonStates::Release(KeyCode code, int64_t holder) {
  Hold hold{code, holder};
  auto it = holds_.find(hold);
  if (it == holds_.end()) return;
  if (it->second) {
    if (std::find(heldOver_.begin(), heldOver_.end(), hold) == heldOver_.end()) heldOver_.push_back(hold);
    return;
  }
  ReleaseNow(hold);
}

void ButtonStates::ReleaseAll(int64_t holder) {
  // Collected first, because Release may erase from holds_ while it is being walked.
  std::vector<Hold> mine;
  for (const auto& [hold, fresh] : holds_)
    if (hold.second == holder) mine.push_back(hold);
  for (const Hold& h : mine) Release(h.first, h.second);
}

void ButtonStates::ReleaseNow(const Hold& hold) {
  if (holds_.erase(hold) == 0) return;
  auto it = holders_.find(hold.first);
  if (it != holders_.end() && --it->second == 0) {
    holders_.erase(it);
    up_.insert(hold.first);
  }
}

bool ButtonStates::Held(KeyCode code) const { return holders_.count(code) > 0; }

}  // namespace halvion

#pragma once
// Self-play: the player's own unit acts under the AI as the automatic wingman does.
namespace halvion::control {
bool Autoplay();
void SetAutoplay(bool on);
}  // namespace halvion::control

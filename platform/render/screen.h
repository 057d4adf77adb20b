#pragma once
// The size of the frame the game draws, as game code reads it (the current world's
// renderer; 960 × 544 when it has none).
namespace halvion::Screen {
inline constexpr int kDefaultWidth = 960;
inline constexpr int kDefaultHeight = 544;
int width();
int height();
bool fullScreen();
// Asks for a frame size and full-screen state: a window is resized, a headless frame
// takes the size at once.
void SetResolution(int width, int height, bool fullScreen);
}  // namespace halvion::Screen

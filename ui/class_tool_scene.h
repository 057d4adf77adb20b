#pragma once
// Scene changes. Every change of screen goes through LoadLevel: the screen buttons are retired,
// the fade camera covers the screen over 0.5 s, the scene `name` (letter case ignored) replaces
// the current one and the cover wipes away over 0.5 s. From the call until the new scene is
// uncovered ClassTool::FadeFlag is set, so no screen button shows or presses; at the end
// ButtonVisible is set again. A second call during a change restarts the cover with the new
// scene; the first one is dropped.
//   if (ClassTool::Button(...)) ClassTool::LoadLevel("Laboratory");
#include <string>

namespace halvion::ClassTool {

// Seconds of the covering and of the uncovering.
inline constexpr float kFadeTime = 0.5f;

void LoadLevel(const std::string& name);

}  // namespace halvion::ClassTool

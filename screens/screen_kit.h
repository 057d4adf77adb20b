#pragma once
// Small helpers the screen controllers share: button pictures by "sheet/name", texts by object
// name, and the run's self-play switch.
#include <string>
#include <string_view>

#include "ui/button_state.h"
#include "ui/class_tool_buttons.h"

namespace halvion {
class World;
class TextMesh;

namespace screens {
// The picture "sheet/name", or null when it is missing.
ClassTool::ButtonTexture Picture(const std::string& path);
// The text of the scene object `name`, or null.
TextMesh* FindText(World& world, std::string_view name);
// Sets the text of the scene object `name` when it has one.
void SetText(World& world, std::string_view name, const std::string& text);
// Shows or hides the scene object `name` when it exists.
void SetActive(World& world, std::string_view name, bool active);
// The 110 × 110 back button in the screen's bottom-right corner, pressed also by `key`; false
// while its picture is missing.
bool BackButton(const std::string& picture, KeyCode key = ClassTool::Cancel);

// --autoplay: the screens press their own way through (start, hangar, battle, results).
void SetSelfPlay(bool on);
bool selfPlay();
// Seconds a self-playing screen waits after its buttons appear before it presses one.
inline constexpr float kSelfPlayDelay = 1.0f;
}  // namespace screens
}  // namespace halvion

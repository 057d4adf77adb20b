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

// The 210 × 210 main button centred on (x, y), usually (W/2, 3H/4) of the layout; false while
// its picture is null.
bool MainButton(float x, float y, const ClassTool::ButtonTexture& tx, KeyCode key = KeyCode::None,
                const ClassTool::Caption& text = std::nullopt,
                const ClassTool::Caption& textEn = std::nullopt);
// The same button as a dialog's answer: it stays while a message is up; `key2` presses it too.
// A confirmation's Ok sits at (W/2, 3H/4), its Cancel at (3W/4, 3H/4).
bool DialogButton(float x, float y, const ClassTool::ButtonTexture& tx, KeyCode key,
                  const ClassTool::Caption& text, const ClassTool::Caption& textEn, KeyCode key2);
// A 110 × 110 side button on the main button's line (x at W/4 or 3W/4) whose picture starts
// `inset` left of and above (x, y): 55 centres it, the older screens use 50.
bool SideButton(float x, float y, float inset, const ClassTool::ButtonTexture& tx, KeyCode key,
                const ClassTool::Caption& text, const ClassTool::Caption& textEn);

// --autoplay: the screens press their own way through (start, hangar, battle, results).
void SetSelfPlay(bool on);
bool selfPlay();
// Seconds a self-playing screen waits after its buttons appear before it presses one.
inline constexpr float kSelfPlayDelay = 1.0f;
}  // namespace screens
}  // namespace halvion

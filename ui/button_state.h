#pragma once
// The button state every screen shares for the whole run (it survives scene changes).
// Screens read and set these directly; the screen buttons (class_tool_buttons.h), the sprite
// buttons, the message boxes and the scene loader keep them up to date.
#include "platform/input/key_code.h"

namespace halvion::ClassTool {

// Confirms: the key of most confirm buttons, read directly by screens and message boxes. The
// title swaps Ok and Cancel when the player leaves it by holding Cancel.
inline KeyCode Ok = KeyCode::JoystickButton0;
// Goes back: the key of most back buttons.
inline KeyCode Cancel = KeyCode::JoystickButton1;
// A scene change is fading out and in: no button is shown or reports a press.
inline bool FadeFlag = false;
// Seconds the ordinary (non-dialog) buttons stay locked because a message is up. A message
// box sets 10 when it gets a text, 0.6 every frame it shows and 0 when it closes.
inline float MessageFlag = 0;
// False while a screen asks a question: only dialog buttons are shown. Every scene change
// sets it back to true.
inline bool ButtonVisible = true;
// A game pad is in use: new buttons show the hint of their key.
inline bool padMode = false;
// Screen pixels per world unit across and up, as the button camera shows them. The screens
// keep them up to date (screenFit). Buttons are laid out in layout pixels, 100 per world unit,
// so a picture of 110 pixels is 110 layout pixels wide on every window.
inline float AspX = 100;
inline float AspY = 100;

// Back to the values the program starts with (a new world in tests, a fresh run).
void ResetButtonState();

}  // namespace halvion::ClassTool

#pragma once
// Screen buttons: immediate-mode touch, mouse, key and pad buttons for every screen.
//
// A screen asks for each of its buttons once per frame, from its Update, with a rectangle in
// layout pixels (x from the left, y from the top; see LayoutWidth) and the button's picture. The first
// request makes a sprite button (SButton) for that picture; while the picture is asked for every frame the
// button lives, and a picture no longer asked for fades out and goes after 0.2 s. The answer is true exactly
// in the frame the button becomes pressed (touch, mouse, or its keys):
//
//   void Hangar::Update() {
//     ClassTool::UpdateButton();                       // first, once per frame
//     const float W = ClassTool::LayoutWidth(), H = ClassTool::LayoutHeight();
//     if (ClassTool::Button(W / 2 - 105, 3 * H / 4 - 105, 210, 210, startPicture, ClassTool::Ok,
//                           "出撃", "Sortie")) {
//       ClassTool::ButtonEffect(W / 2, 3 * H / 4);   // ring and sound 26 at the centre
//       ...
//     }
//     if (ClassTool::Button(W - 110, H - 130, 110, 110, backPicture, ClassTool::Cancel, {}, {})) ...
//   }
//
// One picture is one button: ask for two buttons with two different pictures. Buttons are drawn
// on the object layer "UI" (sorting layer "GUI"), so the scene needs a camera that draws "UI" at
// the origin showing 5.44 units of height (the template "Camera"). The sizes passed in are not
// used; the picture's own size is the button's size and hit area.
//
// Locks, all in button_state.h: during a scene change (FadeFlag) nothing shows or presses; while
// a message box is up (MessageFlag) ordinary buttons are grey and dead. To ask a question a
// screen sets ButtonVisible = false and asks for its two buttons with dialogflag = true: those
// work, every ordinary button vanishes. Keys: a key already held when its button appears does
// not press it until it is released once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/math.h"
#include "platform/render/sprite.h"
#include "platform/scene/ref.h"
#include "ui/button_state.h"

namespace halvion {
class SButton;
}

namespace halvion::ClassTool {

// A button's picture, and its identity.
using ButtonTexture = std::shared_ptr<const Sprite>;
// A caption; none shows no caption.
using Caption = std::optional<std::string>;

struct LiveButton {
  ButtonTexture texture;
  Ref<SButton> button;
  Vector3 placedAt;  // the world point it was put at; moved again when the layout changes
  float grown = 1;   // how much larger than its picture it is drawn (TouchScale)
};
// The live buttons in the order they were made.
const std::vector<LiveButton>& buttonList();

// Takes AspX and AspY from the camera that draws the buttons, so the layout follows the window
// in every scene, however it was entered.
void FollowCamera();
// Follows the camera, ages the buttons and retires one no longer asked for. First thing every frame.
void UpdateButton();
// A plain button: no key, no caption.
bool Button(float x1, float y1, float width, float height, const ButtonTexture& tx);
// A button pressed also by `kc`, with a Japanese and an English caption.
bool Button(float x1, float y1, float width, float height, const ButtonTexture& tx, KeyCode kc,
            const Caption& text, const Caption& textEn);
// The full form: a dialog button stays while ButtonVisible is false or a message is up.
bool Button(float x1, float y1, float width, float height, const ButtonTexture& tx, KeyCode kc,
            bool dialogflag, const Caption& text, const Caption& textEn, KeyCode kc2);
// Retires every button at once (before a scene change).
void ClearButton();
// Locks (false) or unlocks every ordinary button.
void LockButton(bool unlock);
// A dialog button is live.
bool isDialog();
// The button layer's frame in layout pixels (100 per world unit, y down from the top): the
// screens place their buttons in it, so positions and pictures keep together on any window.
// It is the whole window up to 4:3; a taller window (a phone held upright) gets a 4:3 band
// across its middle, where the screens' pictures are, so a button stays by what it belongs to.
float LayoutWidth();
float LayoutHeight();
// Height over width of the tallest button frame.
inline constexpr float kTallestLayout = 0.75f;
// Screen pixels a button's shorter side covers at least: a fingertip. A picture that would be
// smaller on this window (a phone held upright) is drawn and pressed larger, about its centre.
inline constexpr float kMinTouchPixels = 36;
// How much larger than its own size a picture of `side` layout pixels is drawn (1 or more).
float TouchScale(float side);
// The world point at the centre of a tx × ty pixel rectangle at (x1, y1).
Vector3 ButtonPos(float x1, float y1, float tx, float ty);
// The press ring at a screen pixel, with sound effect `se`.
void ButtonEffect(float x1, float y1, int se = 26);

}  // namespace halvion::ClassTool

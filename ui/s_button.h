#pragma once
// A sprite in the scene that works as a touch, mouse and key button. The screen buttons make
// one per picture; battle screens place them in their scenes:
//   {"type": "SButton", "key": "Z", "onButton": "button_on", "offButton": "button", "Range": "Left"}
// Reading Push, OnePush, RePush or OneReceive runs one press check, and edges compare with the
// previous check: read one of them once per frame per button.
//
// Pointers: a press counts only while the pointer is inside the hit rectangle (the sprite's
// bounds grown by addSize). A new button ignores pointers until every finger is lifted
// (fastlock), and a pointer seen outside the rectangle locks out pointer presses until the same
// release (sridLock), so a finger that lands elsewhere and slides on never presses. Keys: a key
// held while `OneStop` is set does not press until it is released once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/math.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class Camera;
class SpriteRenderer;
class TextMesh;

// Which half of the screen may press a button.
enum class ButtonRange { All = 0, Left = 1, Right = 2 };

// A rectangle in world units from its bottom-left corner.
struct ButtonRect {
  float x = 0, y = 0, width = 0, height = 0;
  // Lower edges inside, upper edges outside.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

class SButton : public Component {
 public:
  bool push = false;        // pressed in the latest check
  bool onepush = false;     // became pressed in the latest check
  bool repush = false;      // a pointer held since its press began, seen in the latest check
  bool OneStop = false;     // while set, a held key does not press; cleared when no key is held
  bool flagPush = false;    // a pointer press began and is not yet released
  bool onereceive = false;  // the pointer hold ended in the latest check
  float addSize = 0;        // world units added to the hit rectangle's width and height
  bool lostLock = false;    // retired: ignores input
  bool enable = true;
  bool unlock = true;
  bool fastlock = true;  // pointers ignored until all are released (set at creation)
  Ref<SpriteRenderer> sr;
  Ref<Camera> camera;  // turns pointer positions into world points
  // Sprite names in the sheet "ui" for the pressed, released and disabled looks; empty: no change.
  std::string onButton, offButton, enButton;
  KeyCode key = KeyCode::None;
  KeyCode key2 = KeyCode::None;
  Ref<GameObject> keyInfo;               // the key hint beside the button in pad mode (its child)
  std::shared_ptr<const Sprite> sprite;  // given before creation, applied at creation
  Vector2 fromPos;                       // screen pixels where the current press began
  Vector2 toPos;                         // latest pointer position examined
  float losttime = 0;                    // seconds since the screen buttons last asked for it
  bool sridLock = false;                 // slide lock
  ButtonRange Range = ButtonRange::All;
  ButtonRect pm;          // the hit rectangle of the latest pointer test
  bool nextPush = false;  // a press asked for by a cursor, taken by the next check
  Ref<TextMesh> tm;       // the caption
  Ref<GameObject> textInfo;
  float pushTime = 0;  // seconds the current press has lasted
  bool dialogFlag = false;
  float size = 1;
  bool squash = true;  // disabled: squashed flat; false keeps its size and dims it instead

  bool Push();
  bool OnePush();
  bool RePush();
  bool OneReceive();
  bool OneReceiveNoUpdate() const { return onereceive; }
  void SetPush(bool value) { push = value; }
  void SetOnePush(bool value) { onepush = value; }
  void Size(float value);
  // True adds the key hint (once, when a key is set).
  void SetPadMode(bool value);
  // The caption; none is ignored. The first one makes the caption object, which fades in.
  void SetText(const std::optional<std::string>& value);
  // One step of the caption's fade.
  void ValueChange(float value);
  ButtonRect HitRect() const { return pm; }
  void SetSpriteImage(std::shared_ptr<const Sprite> image);
  // A sprite of the sheet "ui" by name.
  void SetImage(const std::string& name);
  void SetButtonColor(Color c);
  // Locked buttons are grey and report nothing.
  void SetUnlock(bool value);
  bool Unlock() const { return unlock; }
  void SetVisible(bool value);
  // Disabled buttons squash flat (or dim, without `squash`) and ignore pointers and keys.
  void SetEnable(bool value);
  bool Enable() const { return enable; }
  // Retires the button: it stops reacting, its hint goes now and its object 0.3 s later.
  void Lost();
  // The press check.
  void UpdateCheck();

  void Awake() override;

 private:
  // World units the caption's dark rim reaches past its letters.
  static constexpr float kRim = 0.02f;
  static constexpr float kMinRimPixels = 1.6f;
  // Where the pad's key hint sits from the button's centre, in the button's own units.
  static constexpr Vector3 kHintOffset{0.4f, -0.3f, -2};
  std::vector<Ref<TextMesh>> rims_;  // the caption's rim copies
  // One pointer at a bottom-left screen position; false when the half-screen rule skips it.
  bool Pointer(Vector2 screen, bool previousRepush);
  void Press();
  void ShowLook(const std::string& name);
  Camera* ViewCamera();
};

}  // namespace halvion

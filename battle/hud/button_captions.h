#pragma once
// A caption on each battle button: its AP price and, while the keyboard is in use, the key
// that presses it. The caption sits on a dark plate across the button's lower edge so it
// reads on any button picture. On the director's object.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class SButton;
class SpriteRenderer;
class TextMesh;

class buttonCaptions : public Component {
 public:
  // White text on black at 80 %: over the brightest button pixel the plate is still dark
  // enough for well over 4.5 : 1.
  static constexpr Color kText{1, 1, 1, 1};
  static constexpr Color kPlate{0, 0, 0, 0.8f};
  static constexpr Color kDimmedText{0.75f, 0.75f, 0.75f, 1};

  struct Caption {
    std::string button;  // the scene object's name
    Ref<SButton> source;
    Ref<TextMesh> text;
    Ref<SpriteRenderer> plate;
    // The caption last made and what it was made from: made again only when one changes.
    struct Made {
      bool known = false;
      int price = 0;
      int key = 0;  // the key's code
      bool keyboard = false;
      std::string text;
    } made;
  };

  void LateUpdate() override;
  const std::vector<Caption>& captions() const { return captions_; }
  // The keyboard was the last device used: captions name the keys.
  bool keyboard = true;

 private:
  void Make();
  void TrackDevice();
  bool made_ = false;
  std::vector<Caption> captions_;
};

}  // namespace halvion

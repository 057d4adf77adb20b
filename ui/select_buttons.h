#pragma once
// A cursor that steps through a list of sprite buttons with the arrow keys, the pad's d-pad
// or its left stick, and presses the chosen one with Return or the Ok key. It lives on the
// cursor object, which it moves onto the current button; without a game pad in use the
// cursor switches itself off. Its user fills `list`:
//   auto* cursor = world.Instantiate("SelectCursor")->GetComponent<SelectButtons>();
//   cursor->list = {easy, normal, hard};
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class SButton;

class SelectButtons : public Component {
 public:
  // Pad buttons that step back and forward: the d-pad's left and right.
  static constexpr int kBackButton = 9;
  static constexpr int kForwardButton = 11;

  std::vector<Ref<SButton>> list;
  int nowButton = 0;   // index of the current button
  float h = 0, v = 0;  // the stick as it stood in the previous frame

  void Update() override;
};

}  // namespace halvion

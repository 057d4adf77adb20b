#pragma once
// A hint bubble that blinks in once when the player has done nothing for a while (startTime
// seconds); with keyClaer a tap puts it away and starts the wait again.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace halvion {

class Onegai : public Component {
 public:
  float time = 0;
  bool flag = false;  // it has blinked in
  Ref<GameObject> m;  // the battle director (scene-set); while it shows its stage select, nothing
  float startTime = 6;
  bool keyClaer = false;  // a tap hides it
  std::string enMsg;      // the text on a non-Japanese system

  void Awake() override;
  void Update() override;

 private:
  Routine Blink();
  void Show(bool shown);
};

}  // namespace halvion

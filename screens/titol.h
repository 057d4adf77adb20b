#pragma once
// The title screen's controller. For now it opens the player record and shows one line;
// the buttons, music and pad detection come with the title screen itself.
#include <string>

#include "platform/scene/component.h"

namespace halvion {

class titol : public Component {
 public:
  void Start() override;
  // Escape (the phone's back key) quits the game, which saves on its way out.
  void Update() override;
  // The line shown under the title once the record is open.
  const std::string& statusLine() const { return statusLine_; }

 private:
  std::string statusLine_;
};

}  // namespace halvion

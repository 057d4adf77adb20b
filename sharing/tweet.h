#pragma once
// The share button: on a press it shares a picture of the screen with the subject `Message`
// and the body `URL`, and the first share ever gives a wingman.
//   {"type": "SButton"}, {"type": "Tweet", "Message": "HALVION", "URL": "#HALVION"}
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace halvion {
class SButton;

class Tweet : public Component {
 public:
  Ref<SButton> sb;      // the button on this object
  std::string Message;  // scene: the share subject
  std::string text;     // the subject of the share in progress
  std::string URL;      // scene: the share body; phones send the maker's page instead
  // The routine's step for the dump: 0 idle, 1 preparing, 2 picture taken, 3 body chosen,
  // 4 handed to the share function, 5 first-share gift done.
  int step = 0;
  int shares = 0;       // routines finished in this scene
  std::string picture;  // path of the last picture taken
  int gift = -1;        // wingman given by the first share, -1 none

  // Shares with the subject `s`.
  void share(const std::string& s);

  void Start() override;
  void Update() override;

 private:
  Routine Share();
};

}  // namespace halvion

#pragma once
// The battle's timed tutorial line: a few seconds into a battle it shows the lines of its set
// in the object "InfoText" over the backdrop "MessageBack", then puts them away. The lines
// exist only in Japanese and show on every system.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace halvion {

class InfoMessage : public Component {
 public:
  int no = 0;         // which set of lines (scene-set)
  bool flag = false;  // the lines have started
  Ref<GameObject> infoText;
  Ref<GameObject> m;  // the battle director, when the scene has one

  void Awake() override;
  void Update() override;

 private:
  Routine Lines();
  void ShowRenderers(bool shown);
  Ref<GameObject> back_;
};

}  // namespace halvion

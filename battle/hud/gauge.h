#pragma once
// The charge gauge of a player's charged bomb. Its bar swells from 0 to 1 over and over;
// when the player lets go of the pointer the bomb is fired with a fuse of the bar's height
// plus 1 second, and the gauge goes.
#include <functional>

#include "platform/content/registry.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class baseUnit;

class gauge : public Component {
 public:
  std::function<void(const TemplateRef&, float)> action;  // fires the charged shot
  TemplateRef bullet;                                     // the template to fire
  Ref<GameObject> bar;                                    // "bar": the scene's gauge bar, else the own child

  void Start() override;
  void Update() override;
  // The unit that fires and its shot.
  void SetAction(baseUnit* a, const TemplateRef& b);

 private:
  bool fired_ = false;
};

}  // namespace halvion

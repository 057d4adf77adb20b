#pragma once
// Keeps a stage's meteors coming: while the battle is fought it asks the director for one more
// meteor every `interval` seconds, up to the stage's meteor count (its table's `Meteo`). A stage
// whose enemies work the meteors (the `Worker` AI heads for the nearest one) carries it.
#include "platform/content/registry.h"
#include "platform/scene/component.h"

namespace halvion {

class MeteorShower : public Component {
 public:
  // Its content fields, for the component registry.
  static void Bind(ComponentRegistry& registry);
  float interval = 2;  // seconds of game time between two asks; the first comes as the fight starts

  void Update() override;

 private:
  float wait_ = 0;  // seconds to the next ask
};

}  // namespace halvion

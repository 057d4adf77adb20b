#pragma once
// An army record: the side a unit fights for, its leader and its crest.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class ComponentRegistry;

class ball;

class Amy : public Component {
 public:
  // Its content fields, for the component registry.
  static void Bind(ComponentRegistry& registry);
  Ref<ball> catapult;  // the army's leader; never turned over or repaired by army shots
  int No = 0;          // army number, 0 = the player's side
  int cha = 0;         // crest index in commonData.mon
  int CoinGet = 0;     // the AI's worker re-targeting time
};

}  // namespace halvion

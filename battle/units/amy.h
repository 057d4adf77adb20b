#pragma once
// An army record: the side a unit fights for, its leader and its crest.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class ball;

class Amy : public Component {
 public:
  Ref<ball> catapult;  // the army's leader; never turned over or repaired by army shots
  int No = 0;          // army number, 0 = the player's side
  int cha = 0;         // crest index in commonData.mon
  int CoinGet = 0;     // the AI's worker re-targeting time
};

}  // namespace halvion

#pragma once
// One special move, as the tables describe it (index = special-move number).
#include <string>

#include "state/game_enums.h"

namespace halvion {

struct OptionData {
  std::string name;    // shown on the loadout screens, Japanese
  std::string nameEn;  // and English
  std::string info;
  std::string infoEn;
  int useAp = 0;  // AP spent each time the move is used
  int setAp = 0;  // AP taken off the unit's MaxAp for carrying the move
  OptionAction Action = OptionAction::None;
  bool button = false;  // the move has a button in battle
  bool operator==(const OptionData&) const = default;
};

}  // namespace halvion

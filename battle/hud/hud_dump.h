#pragma once
// What the battle HUD shows, for the dump: the bar figures, the stance ratings' labels, each
// battle button's caption and look, the arrows toward enemies out of view, the enemies' bars.
#include <nlohmann/json_fwd.hpp>

namespace halvion {

class BattleHost;

nlohmann::json HudDump(BattleHost& host);

}  // namespace halvion

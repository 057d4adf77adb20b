#pragma once
// Small helpers the HUD components share: the director on their own object, the craft whose
// figures the bars show, and a text made as a child of another interface piece.
#include <string>

#include "platform/math.h"

namespace halvion {

class GameObject;
class TextMesh;
class BattleHost;
class ball;

namespace hud {

// The player-side craft the bars belong to: the wingman on its own turn, else the player's.
ball* BarCraft(const BattleHost& host);
// A text of the interface layer under `parent`, at `local` (world units), drawn above it.
TextMesh* AddText(GameObject& parent, const std::string& name, Vector3 local, int fontSize, Color color);

}  // namespace hud
}  // namespace halvion

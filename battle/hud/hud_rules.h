#pragma once
// Plain rules of the battle HUD: caption texts, the contrast of a caption against what lies
// under it, and where an arrow toward an enemy out of view sits on the screen's edge.
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace halvion::hud {

// Relative luminance of a colour (sRGB channels 0..1), as contrast is measured for screens.
float Luminance(Color c);
// Contrast of two opaque colours, 1 (same) to 21 (black on white).
float ContrastRatio(Color a, Color b);
// `top` drawn with its alpha over the opaque `under`.
Color Over(Color top, Color under);
// The least contrast a caption needs against its button to read.
inline constexpr float kMinContrast = 4.5f;

// "120/200": a bar's number beside its label.
std::string OfMax(float value, float max);
// A battle button's caption: its AP price ("300 AP", none when it costs nothing) and, while
// the keyboard is in use, the key that presses it ("300 AP  [C]").
std::string ButtonCaption(int apCost, const std::string& key, bool showKey);

// An enemy at `p` in view units, centred on the screen's middle, with the screen's half
// extents `half`: none while it is in view, else the point `margin` inside the edge on the
// line toward it and the arrow's heading in degrees (0 pointing up, counter-clockwise).
struct EdgeArrow {
  Vector2 position;
  float heading = 0;
};
std::optional<EdgeArrow> ArrowToward(Vector2 p, Vector2 half, float margin);

}  // namespace halvion::hud

namespace halvion::hud {

// A message's box on the screen: its centre and half extents, in interface units.
struct Box {
  Vector2 centre;
  Vector2 half;
};
bool Overlap(const Box& a, const Box& b);
// How far `fresh` moves to clear every box in `taken`: none when it is clear, else up to the
// nearest of a column of spots a box height (plus `gap`) apart. Up only: messages rise as they
// fade, so one placed above another moves away from it.
Vector2 ClearOf(const Box& fresh, const std::vector<Box>& taken, float gap);
// How far `box` moves to lie `margin` inside a screen of half extents `half` (centred on the
// screen's middle); a box wider or taller than the room left is centred on that axis.
Vector2 InsideOf(const Box& box, Vector2 half, float margin);

}  // namespace halvion::hud

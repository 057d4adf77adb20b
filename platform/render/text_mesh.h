#pragma once
// Text drawn in the world at its object's transform (UTF-8, '\n' breaks lines).
// Size: the font is rasterised at fontSize pixels and one font pixel is characterSize / 10
// world units, so a line is fontSize × characterSize / 10 units tall (fontSize 100 with
// characterSize 0.1 is one unit, drawn pixel for pixel at 100 pixels per unit).
#include <string>

#include "platform/render/bounds.h"
#include "platform/render/renderable.h"
#include "platform/tween/tween_color.h"

namespace halvion {

// Where the object's position sits on the block of text.
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// How lines of different widths line up inside the block.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class TextMesh : public Renderable, public ITweenColor {
 public:
  // Used when fontSize is 0.
  static constexpr int kDefaultFontSize = 16;
  // The largest fontSize content may ask for: a glyph of it is about the frame's height.
  static constexpr int kMaxFontSize = 512;

  std::string text;
  int fontSize = 0;
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  float characterSize = 1;
  float lineSpacing = 1;  // times the font's line height

  int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }

  // Colour and alpha tweens change `color`.
  Color GetTweenColor() override { return color; }
  void SetTweenColor(Color c) override { color = c; }

  void Draw(DrawContext& ctx) override;
};

}  // namespace halvion

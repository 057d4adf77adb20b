#pragma once
// Text drawn in the world at its object's transform (UTF-8, '\n' breaks lines).
// Size: one font pixel is characterSize / 10 world units, so a line is
// fontSize × characterSize / 10 units tall (fontSize 100 with characterSize 0.1 is one unit).
// The glyphs are rasterised at the pixel size the line covers in the frame.
#include <string>
#include <vector>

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
  TextMesh();
  ~TextMesh() override;
  TextMesh(const TextMesh&) = delete;
  TextMesh& operator=(const TextMesh&) = delete;

  // Every text made and not yet freed, in the order they were made, over all worlds (one not
  // yet on an object too): what pieces that look at many texts every frame walk instead of
  // searching the world.
  static const std::vector<TextMesh*>& Made();
  // Whether the text is on an object of `w` and not on its way out.
  bool LiveIn(const World& w) const;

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
  // Widest the block may be, in the object's local units; a wider block is drawn smaller so
  // its longest line fits (0: no limit).
  float maxWidth = 0;
  // The world box the block covered when last drawn (empty before the first draw).
  Bounds drawnBounds{};

  // Lines bigger than this in the frame are rasterised at it and scaled up.
  static constexpr int kMaxRasterSize = 512;

  // The pixel size a line of fontSize is rasterised at when one font pixel covers
  // framePixelsPerFontPixel frame pixels.
  static int RasterSize(int fontSize, float framePixelsPerFontPixel);

  int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }

  // Colour and alpha tweens change `color`.
  Color GetTweenColor() override { return color; }
  void SetTweenColor(Color c) override { color = c; }

  void Draw(DrawContext& ctx) override;

 private:
  // The size a block wider than maxWidth was last fitted at, and what it was fitted for.
  struct Fit {
    std::string text;
    int from = 0;  // the raster size before fitting
    float framePerUnit = 0;
    float maxWidth = 0;
    int size = 0;  // 0: nothing fitted yet
  };
  Fit fit_;
};

}  // namespace halvion

#include "platform/render/text_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/render/draw_context.h"
#include "platform/render/fonts.h"
#include "platform/render/text_cache.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace halvion {
namespace {
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::vector<TextMesh*>& MadeList() {
  // Never freed: texts of worlds that outlive this file's statics still leave it.
  static auto* made = new std::vector<TextMesh*>;
  return *made;
}
}  // namespace

TextMesh::TextMesh() { MadeList().push_back(this); }

TextMesh::~TextMesh() {
  auto& made = MadeList();
  // The newest go first (shots' and messages' texts), so look from the end.
  for (size_t i = made.size(); i-- > 0;)
    if (made[i] == this) {
      made.erase(made.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
}

const std::vector<TextMesh*>& TextMesh::Made() { return MadeList(); }

bool TextMesh::LiveIn(const World& w) const {
  Handle h = detail::HandleOf(this);
  return h.generation != 0 && h.world == w.serial() && alive();
}

int TextMesh::RasterSize(int fontSize, float framePixelsPerFontPixel) {
  float wanted = fontSize * framePixelsPerFontPixel;
  if (!(wanted < kMaxRasterSize)) return kMaxRasterSize;
  return std::max(1, static_cast<int>(std::lround(wanted)));
}

void TextMesh::Draw(DrawContext& ctx) {
  if (text.empty()) return;
  Color tint = color * MaterialColor();
  if (tint.a <= 0) return;
  const Transform& t = transform();
  // Glyphs are rasterised at the pixel size they cover in the frame, so small text keeps
  // its strokes instead of losing rows to nearest sampling of a bigger picture.
  const float frameScale =
      (ctx.ToFrame(t.TransformPoint({0, characterSize / 10, 0})) - ctx.ToFrame(t.TransformPoint({0, 0, 0})))
          .magnitude();
  if (!(frameScale > 0)) return;
  // Frame pixels per world unit along the text's height.
  const float framePerUnit = frameScale / (characterSize / 10);
  int size = RasterSize(effectiveFontSize(), frameScale);
  TTF_Font* font = nullptr;
  std::vector<std::string_view> lines = SplitLines(text);
  std::vector<std::shared_ptr<Texture>> pictures;
  float blockWidth = 0;
  auto rasterise = [&] {
    font = Fonts::Get(size);
    pictures.clear();
    blockWidth = 0;
    if (!font) return;
    for (std::string_view line : lines) {
      pictures.push_back(ctx.text().Line(line, size));
      if (pictures.back()) blockWidth = std::max(blockWidth, static_cast<float>(pictures.back()->width()));
    }
  };
  // A block wider than maxWidth is rasterised again at the smaller size it is drawn at, never
  // scaled down by sampling (which drops the thin bars of small letters). The size found is
  // kept, so the block is measured again only when its text, size or width changes.
  const bool fitted = maxWidth > 0 && fit_.size > 0 && fit_.from == size &&
                      fit_.framePerUnit == framePerUnit && fit_.maxWidth == maxWidth && fit_.text == text;
  const int from = size;
  if (fitted) size = fit_.size;
  rasterise();
  if (!font) return;
  if (!fitted && maxWidth > 0) {
    for (int tries = 0; tries < 4 && size > 1 && blockWidth / framePerUnit > maxWidth; ++tries) {
      const float fit = maxWidth * framePerUnit / blockWidth;
      size = std::max(1, std::min(size - 1, static_cast<int>(std::floor(size * fit))));
      rasterise();
      if (!font) return;
    }
    fit_ = {text, from, framePerUnit, maxWidth, size};
  }
  // All in font pixels, y down from the block's top.
  const float lineStep = TTF_FontLineSkip(font) * lineSpacing;
  const float blockHeight = lineStep * (lines.size() - 1) + TTF_FontHeight(font);
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  const float left = -blockWidth * column * 0.5f;
  const float top = blockHeight * row * 0.5f;  // the block's top edge above the anchor (y up)
  // World units per pixel of the rasterised font: one picture pixel per frame pixel while the
  // line is within the raster limit; bigger lines are scaled up.
  float unit = size < kMaxRasterSize ? 1 / framePerUnit : characterSize / 10 * effectiveFontSize() / size;
  if (maxWidth > 0 && blockWidth * unit > maxWidth) unit = maxWidth / blockWidth;

  const SDL_Color c = ToSdlColor(tint);
  bool first = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& picture = pictures[i];
    if (!picture) continue;
    float w = static_cast<float>(picture->width()), h = static_cast<float>(picture->height());
    float x0 = left + (blockWidth - w) * static_cast<int>(alignment) * 0.5f;
    float yTop = top - lineStep * i;
    Vector3 local[4] = {{x0, yTop - h, 0}, {x0 + w, yTop - h, 0}, {x0 + w, yTop, 0}, {x0, yTop, 0}};
    Vector2 corners[4];
    Vector3 world[4];
    for (int k = 0; k < 4; ++k) {
      world[k] = t.TransformPoint(local[k] * unit);
      corners[k] = ctx.ToFrame(world[k]);
    }
    const Bounds box = Bounds::Around(world, 4);
    drawnBounds =
        first ? box
              : Bounds::Around(
                    std::array<Vector3, 4>{drawnBounds.min, drawnBounds.max, box.min, box.max}.data(), 4);
    first = false;
    static const Vector2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    ctx.Quad(picture, corners, kUv, c);
  }
}

}  // namespace halvion

#include "battle/hud/message_stack.h"

#include <algorithm>
#include <cmath>

#include "battle/stage/banners.h"
#include "battle/units/battle_host.h"
#include "platform/render/camera.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"

namespace halvion {

namespace {
constexpr float kGlyphWidth = 0.55f;  // a glyph's mean width over the line's height
// A capital's width over the line's height: what a message must leave room for at the
// screen's edges, so a line of capitals ("BACK ATTACK x3") is not cut there.
constexpr float kWideGlyph = 0.75f;
constexpr float kEdgeMargin = 0.2f;  // interface units kept clear at the screen's edges

// A line's half extents in its own world units; the width is the mean glyph's.
Vector2 HalfOf(const TextMesh& t) {
  float height = t.effectiveFontSize() * t.characterSize / 10 * std::abs(t.transform().lossyScale().y);
  size_t glyphs = 0;
  for (unsigned char c : t.text) glyphs += (c & 0xC0) != 0x80;
  return {kGlyphWidth * height * glyphs / 2, height / 2};
}

bool Showing(const TextMesh& t) {
  return t.enabled() && t.gameObject().activeInHierarchy() && !t.gameObject().destroyRequested() &&
         !t.transform().parent();
}
}  // namespace

void messageStack::LateUpdate() {
  shown_.clear();
  BattleHost* host = FindBattleHost(world());
  Camera* view = host ? host->BattleCamera() : nullptr;
  Camera* ui = host ? host->InterfaceCamera() : nullptr;
  if (!view || !ui || view->orthographicSize <= 0) return;
  Vector2 half{ui->orthographicSize * ui->aspect(), ui->orthographicSize};
  float toInterface = ui->orthographicSize / view->orthographicSize;
  auto onScreen = [&](Vector3 p) {
    Vector3 v = view->WorldToViewportPoint(p);
    return Vector2{(v.x - 0.5f) * 2 * half.x, (v.y - 0.5f) * 2 * half.y};
  };

  // Keep each placed message's shift on top of wherever its tweens moved it.
  std::erase_if(placed_, [](const Placed& p) { return !p.object.get() || p.object->destroyRequested(); });
  for (Placed& p : placed_) {
    Transform& t = p.object->transform();
    if (t.position() != p.written) t.SetPosition(t.position() + p.shift);
    p.written = t.position();
  }

  // The banners hold their places; messages not seen before join the placed ones in the
  // order they were made.
  std::vector<hud::Box> taken;
  Vector3 middle = ui->transform().position();
  const World& w = world();
  for (TextMesh* t : TextMesh::Made()) {
    // The layer first: most texts are on neither.
    const bool gui = t->sortingLayerName == "GUI";
    if (!gui && t->sortingLayerName != "Message") continue;
    if (!t->LiveIn(w) || !Showing(*t)) continue;
    GameObject* o = &t->gameObject();
    if (gui) {
      if (!o->GetComponent<bar>() && !o->GetComponent<enemyTrun>()) continue;
      Vector3 p = o->transform().position();
      hud::Box b{{p.x - middle.x, p.y - middle.y}, HalfOf(*t)};
      taken.push_back(b);
      shown_.push_back({t->text, b, true});
    } else {
      if (std::none_of(placed_.begin(), placed_.end(),
                       [o](const Placed& p) { return p.object.get() == o; })) {
        Placed p;
        p.object = o;
        p.written = o->transform().position();
        placed_.push_back(p);
      }
    }
  }
  // Oldest first, each clear of the banners and of all before it; a message that runs into
  // one before it (one rising faster below it) moves on up.
  for (Placed& p : placed_) {
    auto* t = p.object->GetComponent<TextMesh>();
    if (!t || !Showing(*t)) continue;
    Transform& tr = t->transform();
    Vector3 at = tr.position();
    Vector2 h = HalfOf(*t);
    hud::Box b{onScreen(at), {h.x * toInterface, h.y * toInterface}};
    // Inside the screen's sides first (a hit near its edge), then clear of the others; the
    // height is left to the rise, which only goes up.
    // A line wider than the screen (a narrow view, a phone held upright) is drawn narrower.
    const float room = half.x - kEdgeMargin;  // half the width a line may take
    const float scale = std::abs(tr.lossyScale().x);
    if (scale > 0 && room > 0) {
      const float local = 2 * room / toInterface / scale;
      if (t->maxWidth <= 0 || t->maxWidth > local) t->maxWidth = local;
    }
    const hud::Box wide{b.centre, {std::min(b.half.x * kWideGlyph / kGlyphWidth, room), b.half.y}};
    const Vector2 inside{hud::InsideOf(wide, half, kEdgeMargin).x, 0};
    const Vector2 move = inside + hud::ClearOf({b.centre + inside, b.half}, taken, kGap);
    if (move.x != 0 || move.y != 0) {
      Vector3 v = view->WorldToViewportPoint(at);
      Vector3 to =
          view->ViewportToWorldPoint({v.x + move.x / (2 * half.x), v.y + move.y / (2 * half.y), v.z});
      Vector3 delta{to.x - at.x, to.y - at.y, 0};
      // Before its Start the move is its own: its tweens begin from there.
      if (t->started()) p.shift = p.shift + delta;
      tr.SetPosition(at + delta);
      b.centre = b.centre + move;
    }
    p.written = tr.position();
    taken.push_back(b);
    shown_.push_back({t->text, b, false});
  }
}

}  // namespace halvion

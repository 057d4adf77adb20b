/*
 * Shared plumbing for the screen controllers: lookups by object name that tolerate a missing
 * object, and fixed-size buttons built on ClassTool::Button. The button helpers turn a centre or
 * corner into the top-left position and test the picture first, so a null picture gives false
 * without a button call.
 */
#include "screens/screen_kit.h"

#include "platform/render/screen.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "ui/class_tool_sprites.h"

namespace halvion::screens {
namespace {
// One switch for the whole process, off until SetSelfPlay turns it on.
bool selfPlayOn = false;
}

ClassTool::ButtonTexture Picture(const std::string& path) {
  // Splits at the first slash: "screens/equip" loads "equip" from "screens", and any later slash
  // stays in the name. A path without a slash gives null.
  auto slash = path.find('/');
  if (slash == std::string::npos) return nullptr;
  return ClassTool::Load(path.substr(0, slash), path.substr(slash + 1));
}

TextMesh* FindText(World& world, std::string_view name) {
  GameObject* o = world.Find(name);
  return o ? o->GetComponent<TextMesh>() : nullptr;
}

void SetText(World& world, std::string_view name, const std::string& text) {
  if (TextMesh* t = FindText(world, name)) t->text = text;
}

void SetActive(World& world, std::string_view name, bool active) {
  if (GameObject* o = world.Find(name)) o->SetActive(active);
}

namespace {
// The main button's edge and the side and corner buttons' edge, in layout pixels.
constexpr float kMainSize = 210;
constexpr float kSmallSize = 110;
}  // namespace

bool BackButton(const std::string& picture, KeyCode key) {
  ClassTool::ButtonTexture tx = Picture(picture);
  const float W = ClassTool::LayoutWidth();
  const float H = ClassTool::LayoutHeight();
  // On a 960 × 544 layout this is x 850, y 414: flush with the right edge and 20 pixels above the
  // bottom.
  return tx && ClassTool::Button(W - kSmallSize, H - 130, kSmallSize, kSmallSize, tx, key, std::nullopt,
                                 std::nullopt);
}

bool MainButton(float x, float y, const ClassTool::ButtonTexture& tx, KeyCode key,
                const ClassTool::Caption& text, const ClassTool::Caption& textEn) {
  const float half = kMainSize / 2;
  return tx && ClassTool::Button(x - half, y - half, kMainSize, kMainSize, tx, key, text, textEn);
}

bool DialogButton(float x, float y, const ClassTool::ButtonTexture& tx, KeyCode key,
                  const ClassTool::Caption& text, const ClassTool::Caption& textEn, KeyCode key2) {
  const float half = kMainSize / 2;
  // The extra true and key2 are what set this call apart from MainButton's; position and size are
  // the same.
  return tx && ClassTool::Button(x - half, y - half, kMainSize, kMainSize, tx, key, true, text, textEn, key2);
}

bool SideButton(float x, float y, float inset, const ClassTool::ButtonTexture& tx, KeyCode key,
                const ClassTool::Caption& text, const ClassTool::Caption& textEn) {
  // An inset of 55 is half of 110; with 50 the button's centre lands 5 pixels right of and below
  // (x, y).
  return tx && ClassTool::Button(x - inset, y - inset, kSmallSize, kSmallSize, tx, key, text, textEn);
}

void SetSelfPlay(bool on) { selfPlayOn = on; }
bool selfPlay() { return selfPlayOn; }

}  // namespace halvion::screens
